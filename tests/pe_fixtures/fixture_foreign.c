// A module of another author, as the host meets one: the same two exported
// records as ours, with layout-610 and layout-800 headers, an element of a
// kind our host does not know and a header of a layout it does not know;
// but it imports KERNEL32 and USER32, and all its code is code the host
// must never run (foreign_code.h). Its records keep every rule a host
// relies on, so that checking it finds nothing but what cannot be checked.
#include "foreign_code.h"

extern Header610 dial_header;
extern Header800 button_header;
extern Header800 event_header;
extern Header800 layers_header;

// Foreign_Dial, layout 610: a background and one needle with a failure.
static const CalibrationPoint dial_points[] = {
    {1, 9, 0.0, 0.0}, {6, 1, 50.0, 0.0}, {11, 9, 100.0, 0.0}};
static const Failure dial_failures[] = {{6, 2}, {0, 0}, {0, 0}};
Needle dial_needle = {
    .head = {.kind = 1,
             .bitmap = 102,
             .x = 6,
             .y = 6,
             .pivot_y = 2,
             .owner = &dial_header,
             .failures = dial_failures,
             .flags = 3},
    .token = 61,
    .reading = reading,
    .points = dial_points,
    .point_count = 3,
    .rate = 4,
};
void* dial_needles[] = {&dial_needle, 0};
Image610 dial_background = {
    .head = {.kind = 0, .bitmap = 101, .owner = &dial_header, .children = dial_needles, .flags = 1},
};
void* dial_elements[] = {&dial_background, 0};
// Its mouse rectangles reach the host only from on_install.
MouseArea dial_areas[] = {
    {.kind = 1, .cursor = -1, .help = 41473}, {.kind = 3, .cursor = -1}, {.kind = 0, .cursor = -1}};
Header610 dial_header = {.version = 610,
                         .name = "Foreign_Dial",
                         .elements = dial_elements,
                         FOREIGN_ROUTINES,
                         .size = 12};

// Foreign_Button, layout 800: a click function.
Image800 button_image = {.head = {.bitmap = 103, .owner = &button_header, .flags = 3}};
void* button_elements[] = {&button_image, 0};
MouseArea button_areas[] = FOREIGN_BUTTON_AREAS(43911, 1, 1, 8, 8, 0, click);
Header800 button_header = {.version = 800,
                           .name = "Foreign_Button",
                           .elements = button_elements,
                           .size = 10,
                           .areas = button_areas,
                           .service = service};

// Foreign_Event, layout 800: the host sends an event by itself.
Image800 event_image = {.head = {.bitmap = 103, .owner = &event_header, .flags = 3}};
void* event_elements[] = {&event_image, 0};
MouseArea event_areas[] = FOREIGN_BUTTON_AREAS(43924, 1, 1, 8, 8, 65564, 0);
Header800 event_header = {.version = 800,
                          .name = "Foreign_Event",
                          .elements = event_elements,
                          .size = 10,
                          .areas = event_areas};

// Foreign_Layers, layout 800: below its background an element of kind 7,
// and below that an image again.
Image800 layers_top = {
    .head = {.bitmap = 102, .x = 1, .y = 3, .owner = &layers_header, .flags = 3}};
void* layers_top_list[] = {&layers_top, 0};
struct FOREIGN_RECORD {
    ElementHead head;
    uint32_t own[6];  // what a kind of its own holds
} layers_odd = {
    .head = {.kind = 7, .owner = &layers_header, .children = layers_top_list, .flags = 1},
    .own = {0x11111111, 0x22222222, 0x33333333, 0x44444444, 0x55555555, 0x66666666},
};
void* layers_odd_list[] = {&layers_odd, 0};
Image800 layers_background = {
    .head = {.bitmap = 103, .owner = &layers_header, .children = layers_odd_list, .flags = 3}};
void* layers_elements[] = {&layers_background, 0};
MouseArea layers_areas[] = FOREIGN_BUTTON_AREAS(0, 0, 0, 10, 10, 0, click);
Header800 layers_header = {.version = 800,
                           .name = "Foreign_Layers",
                           .elements = layers_elements,
                           .size = 10,
                           .areas = layers_areas,
                           .service = service};

// Foreign_Future: header_version 900, a layout no host here knows. Its
// first 48 bytes are those every layout shares; what follows is its own.
extern struct FOREIGN_RECORD FutureHeader {
    uint32_t version;
    const char* name;
    void* const* elements;
    void* routines[7];
    uint32_t spare;
    uint32_t size;
    uint32_t own[40];
} future_header;
Image800 future_image = {.head = {.bitmap = 103, .owner = &future_header, .flags = 3}};
void* future_elements[] = {&future_image, 0};
struct FutureHeader future_header = {
    .version = 900,
    .name = "Foreign_Future",
    .elements = future_elements,
    .size = 10,
    .own = {0xFEEDFACE, 0xFEEDFACE, 0xFEEDFACE, 0xFEEDFACE},
};

FOREIGN_EXPORTS(&dial_header, &button_header, &event_header, &layers_header, &future_header);
