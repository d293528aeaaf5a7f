// A module of another author that keeps its own conventions where ours keep
// others: every host reads it all the same, and so must ours.
// - Loose_List: its element_list names its one element with no null after
//   it; the next bytes are the text of another record, Debug_Dial's name.
// - Debug_Dial: its layout-800 header has routines in three of its routine
//   slots, which lead into its code; a face and a needle.
// - Short_Header: a layout-800 header of an older module, 256 bytes long:
//   the next record, its element, begins where our headers' reserved bytes
//   would go on.
// - No_Areas: mouse_rects null: the gauge has no mouse area, so it shows
//   no tooltip and takes no click.
// - Dim_Lamp: a bitmap whose pixels use one palette entry, the entries
//   they do not use pure black.
// Its bitmaps have 1, 4 and 8 bits a pixel, with palettes of 2, 3 and 256
// entries. Like fixture_foreign, it imports KERNEL32 and USER32, and no
// host here may run any of its code.
#include "foreign_code.h"

extern Header800 loose_header;
extern Header800 debug_header;
extern struct ShortGauge short_gauge;
extern Header800 plain_header;
extern Header800 lamp_header;

// Loose_List.
Image800 loose_image = {.head = {.bitmap = 201, .owner = &loose_header, .flags = 3}};
// The list's one entry, and right after it the text of Debug_Dial's name.
struct LooseList {
    void* first;
    char next_name[12];
} loose_list = {&loose_image, "Debug_Dial"};
_Static_assert(offsetof(struct LooseList, next_name) == 4, "next_name");
MouseArea loose_areas[] = FOREIGN_BUTTON_AREAS(43911, 0, 0, 16, 8, 0, click);
Header800 loose_header = {.version = 800,
                          .name = "Loose_List",
                          .elements = &loose_list.first,
                          .size = 16,
                          .areas = loose_areas,
                          .service = service};

// Debug_Dial: a face and a needle.
static const CalibrationPoint debug_points[] = {
    {1, 9, 0.0, 0.0}, {5, 1, 50.0, 0.0}, {9, 9, 100.0, 0.0}};
Needle debug_needle = {
    .head = {.kind = 1,
             .bitmap = 201,
             .x = 5,
             .y = 5,
             .pivot_y = 2,
             .owner = &debug_header,
             .flags = 3},
    .token = 61,
    .reading = reading,
    .points = debug_points,
    .point_count = 3,
    .rate = 4,
};
void* debug_needles[] = {&debug_needle, 0};
Image800 debug_image = {
    .head = {.bitmap = 202, .owner = &debug_header, .children = debug_needles, .flags = 3}};
void* debug_elements[] = {&debug_image, 0};
MouseArea debug_areas[] = FOREIGN_BUTTON_AREAS(43924, 1, 1, 8, 8, 65564, 0);
Header800 debug_header = {
    .version = 800,
    .name = loose_list.next_name,
    .elements = debug_elements,
    .routines = {(void*)routine, (void*)routine_with_word, 0, 0, 0, (void*)routine, 0},
    .size = 10,
    .areas = debug_areas};

// Short_Header: the header's first 256 bytes, its element right after.
typedef struct FOREIGN_RECORD {
    uint32_t version;  // 800
    const char* name;
    void* const* elements;
    void* routines[7];
    uint32_t spare_a;
    uint32_t size;
    uint32_t spare_b[8];
    const MouseArea* areas;
    Service service;
    uint32_t user;
    const char* parameters;
    uint32_t spare_c[40];
} OlderHeader800;
_Static_assert(sizeof(OlderHeader800) == 256, "OlderHeader800");
_Static_assert(offsetof(OlderHeader800, areas) == 80, "areas");

struct FOREIGN_RECORD ShortGauge {
    OlderHeader800 header;
    Image800 image;
};
void* short_elements[] = {&short_gauge.image, 0};
MouseArea short_areas[] = FOREIGN_BUTTON_AREAS(0, 0, 0, 16, 8, 0, click);
struct ShortGauge short_gauge = {
    .header = {.version = 800,
               .name = "Short_Header",
               .elements = short_elements,
               .size = 16,
               .areas = short_areas,
               .service = service},
    .image = {.head = {.bitmap = 201, .x = 0, .owner = &short_gauge.header, .flags = 3}},
};

// No_Areas.
Image800 plain_image = {.head = {.bitmap = 202, .owner = &plain_header, .flags = 3}};
void* plain_elements[] = {&plain_image, 0};
Header800 plain_header = {
    .version = 800, .name = "No_Areas", .elements = plain_elements, .size = 10};

// Dim_Lamp.
Image800 lamp_image = {.head = {.bitmap = 203, .owner = &lamp_header, .flags = 1}};
void* lamp_elements[] = {&lamp_image, 0};
MouseArea lamp_areas[] = FOREIGN_BUTTON_AREAS(41473, 0, 0, 12, 6, 0, click);
Header800 lamp_header = {.version = 800,
                         .name = "Dim_Lamp",
                         .elements = lamp_elements,
                         .size = 12,
                         .areas = lamp_areas,
                         .service = service};

FOREIGN_EXPORTS(&loose_header, &debug_header, &short_gauge.header, &plain_header, &lamp_header);
