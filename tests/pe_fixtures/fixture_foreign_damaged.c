// A module of another author whose records are damaged, one way a gauge:
// an element tree that leads back into itself, a MouseRect list that runs
// to the end of the image without its end entry, a pointer that leads
// outside the image and a needle with an absurd number of calibration
// points.
// One gauge is whole, so that a reader shows it and says what it cannot
// follow of the others. Like fixture_foreign, it imports KERNEL32 and
// USER32, and no host here may run any of its code.
#include "foreign_code.h"

extern Header800 whole_header;
extern Header610 looping_header;
extern Header800 endless_header;
extern Header800 stray_header;
extern Header610 absurd_header;

// Intact_Button: nothing wrong with it.
Image800 whole_image = {.head = {.bitmap = 103, .owner = &whole_header, .flags = 3}};
void* whole_elements[] = {&whole_image, 0};
MouseArea whole_areas[] = FOREIGN_BUTTON_AREAS(43911, 1, 1, 8, 8, 0, click);
Header800 whole_header = {.version = 800,
                          .name = "Intact_Button",
                          .elements = whole_elements,
                          .size = 10,
                          .areas = whole_areas,
                          .service = service};

// Looping_Dial: the needle's children are the background above it.
extern Image610 looping_background;
void* looping_up[] = {&looping_background, 0};
static const CalibrationPoint looping_points[] = {{1, 9, 0.0, 0.0}, {11, 9, 100.0, 0.0}};
Needle looping_needle = {
    .head = {.kind = 1,
             .bitmap = 102,
             .x = 6,
             .y = 6,
             .owner = &looping_header,
             .children = looping_up,
             .flags = 3},
    .reading = reading,
    .points = looping_points,
    .point_count = 2,
};
void* looping_down[] = {&looping_needle, 0};
Image610 looping_background = {
    .head = {.bitmap = 101, .owner = &looping_header, .children = looping_down, .flags = 1}};
void* looping_elements[] = {&looping_background, 0};
Header610 looping_header = {.version = 610,
                            .name = "Looping_Dial",
                            .elements = looping_elements,
                            FOREIGN_ROUTINES,
                            .size = 12};

// Endless_List: its MouseRect list fills the image's last page, a section
// of its own placed at the end, and no end entry follows it.
extern Image800 endless_image;
void* endless_elements[] = {&endless_image, 0};
Image800 endless_image = {.head = {.bitmap = 103, .owner = &endless_header, .flags = 3}};
#define PARENT \
    { .kind = 1, .cursor = -1 }
#define PARENTS_3 PARENT, PARENT, PARENT
#define PARENTS_31                                                                          \
    PARENTS_3, PARENTS_3, PARENTS_3, PARENTS_3, PARENTS_3, PARENTS_3, PARENTS_3, PARENTS_3, \
        PARENTS_3, PARENTS_3, PARENT
// 93 entries of 44 bytes and 4 bytes more: one page.
__attribute__((section(".endless"))) struct FOREIGN_RECORD {
    MouseArea areas[93];
    uint32_t tail;
} endless_areas = {{PARENTS_31, PARENTS_31, PARENTS_31}, 1};
_Static_assert(sizeof(endless_areas) == 4096, "one page");
Header800 endless_header = {.version = 800,
                            .name = "Endless_List",
                            .elements = endless_elements,
                            .size = 10,
                            .areas = endless_areas.areas};

// Stray_Pointer: its mouse rectangles lie at address 0x40, in no image.
Image800 stray_image = {.head = {.bitmap = 103, .owner = &stray_header, .flags = 3}};
void* stray_elements[] = {&stray_image, 0};
Header800 stray_header = {.version = 800,
                          .name = "Stray_Pointer",
                          .elements = stray_elements,
                          .size = 10,
                          .areas = (const MouseArea*)0x40};

// Absurd_Needle: a needle that claims 100000 calibration points.
static const CalibrationPoint absurd_points[] = {{1, 9, 0.0, 0.0}, {11, 9, 100.0, 0.0}};
Needle absurd_needle = {
    .head = {.kind = 1, .bitmap = 102, .x = 6, .y = 6, .owner = &absurd_header, .flags = 3},
    .reading = reading,
    .points = absurd_points,
    .point_count = 100000,
};
void* absurd_needles[] = {&absurd_needle, 0};
Image610 absurd_background = {
    .head = {.bitmap = 101, .owner = &absurd_header, .children = absurd_needles, .flags = 1}};
void* absurd_elements[] = {&absurd_background, 0};
Header610 absurd_header = {.version = 610,
                           .name = "Absurd_Needle",
                           .elements = absurd_elements,
                           FOREIGN_ROUTINES,
                           .size = 12};

FOREIGN_EXPORTS(&whole_header, &looping_header, &endless_header, &stray_header, &absurd_header);
