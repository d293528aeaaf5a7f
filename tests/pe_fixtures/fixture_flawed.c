// A module of layout-800 buttons that the host runs, as it runs ours (it
// imports nothing), with the flaws a panel meets in modules it did not
// build: a gauge with no mouse rectangles at all (a null mouse_rects, as
// display gauges of other authors have), one with no element to draw, and
// one whose click function faults. Beside them a button that works, so
// that what goes wrong with one gauge can be told from the others.
#include "foreign_records.h"

#define FIXTURE_CALL __attribute__((stdcall))

// A module's ImportTable: entry 15 carries the host's service table.
ImportEntry ImportTable[] = {{15, 0}, {0, 0}};

typedef uint32_t(FIXTURE_CALL* OneWordService)(uint32_t);

// Slot 35: toggle_panel_window; the main panel window, as ours send it.
static uint32_t FIXTURE_CALL toggle_main_window(void* context, uint32_t flags) {
    (void)context;
    (void)flags;
    OneWordService toggle = (OneWordService)((void**)ImportTable[0].table)[35];
    toggle(0);
    return 0;
}

// The click of Faulting_Button reads the word at this address, 0; kept in
// data so that the compiler cannot turn the read into a trap of its own.
volatile uintptr_t faulting_address = 0;
static uint32_t FIXTURE_CALL read_null(void* context, uint32_t flags) {
    (void)context;
    (void)flags;
    return *(volatile uint32_t*)faulting_address;
}

// Every service code is taken and nothing done.
static void FIXTURE_CALL ignore_service(void* header, uint32_t code, uint32_t extra) {
    (void)header;
    (void)code;
    (void)extra;
}

static void FIXTURE_CALL nothing_to_do(void) {}

extern Header800 plain_header;
extern Header800 no_mouse_header;
extern Header800 faulting_header;

// A parent rectangle over the whole gauge with a tooltip, one child that
// acts, the close and the end.
#define BUTTON_AREAS(help_id, click_fn)                                                     \
    {                                                                                       \
        {.kind = 1, .cursor = -1, .help = (help_id)},                                       \
            {.kind = 2, 1, 1, 8, 8, .cursor = 5, .flags = 0x20000000, .click = (click_fn)}, \
            {.kind = 3, .cursor = -1}, {                                                    \
            .kind = 0, .cursor = -1                                                         \
        }                                                                                   \
    }

// Plain_Button: it toggles the main panel window.
Image800 plain_image = {.head = {.bitmap = 103, .owner = &plain_header, .flags = 3}};
void* plain_elements[] = {&plain_image, 0};
MouseArea plain_areas[] = BUTTON_AREAS(43911, toggle_main_window);
Header800 plain_header = {.version = 800,
                          .name = "Plain_Button",
                          .elements = plain_elements,
                          .size = 10,
                          .areas = plain_areas,
                          .service = ignore_service};

// No_Mouse_Button: drawn, but with no MouseRect list, so no tooltip and no
// click.
Image800 no_mouse_image = {.head = {.bitmap = 103, .owner = &no_mouse_header, .flags = 3}};
void* no_mouse_elements[] = {&no_mouse_image, 0};
Header800 no_mouse_header = {.version = 800,
                             .name = "No_Mouse_Button",
                             .elements = no_mouse_elements,
                             .size = 10,
                             .areas = 0,
                             .service = ignore_service};

// No_Element_Button: an empty element list, so nothing to draw.
void* no_element_elements[] = {0};
MouseArea no_element_areas[] = BUTTON_AREAS(43911, toggle_main_window);
Header800 no_element_header = {.version = 800,
                               .name = "No_Element_Button",
                               .elements = no_element_elements,
                               .size = 10,
                               .areas = no_element_areas,
                               .service = ignore_service};

// Faulting_Button: set up and drawn, but its click faults.
Image800 faulting_image = {.head = {.bitmap = 103, .owner = &faulting_header, .flags = 3}};
void* faulting_elements[] = {&faulting_image, 0};
MouseArea faulting_areas[] = BUTTON_AREAS(43924, read_null);
Header800 faulting_header = {.version = 800,
                             .name = "Faulting_Button",
                             .elements = faulting_elements,
                             .size = 10,
                             .areas = faulting_areas,
                             .service = ignore_service};

Linkage5 Linkage = {
    .id = 0x13,
    .init = nothing_to_do,
    .deinit = nothing_to_do,
    .link_version = 0x900,
    .gauges = {&plain_header, &no_mouse_header, &no_element_header, &faulting_header, 0, 0}};

int FIXTURE_CALL fixture_entry(void* instance, uint32_t reason, void* reserved) {
    (void)instance;
    (void)reason;
    (void)reserved;
    return 1;
}
