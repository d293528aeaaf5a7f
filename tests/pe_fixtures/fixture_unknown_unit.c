// A dial the host runs (the module imports nothing) whose one needle reads
// a value this host knows no unit for, so that nothing can say which unit
// its dial shows. Its routines do nothing: it hands the host no mouse
// rectangles, which only a check of the module minds.
#include "foreign_records.h"

#define FIXTURE_CALL __attribute__((stdcall))

ImportEntry ImportTable[] = {{15, 0}, {0, 0}};

// Unknown_Unit_Dial, layout 610: one needle on a value whose unit this
// host does not know (token 9999), reading twice the value handed to it
// on a scale from 0 to 100.
typedef struct FOREIGN_RECORD {
    uint32_t token, host_a, host_b;
    double value;
} Source;
static double FIXTURE_CALL twice_the_value(void* source) {
    return 2 * ((const Source*)source)->value;
}
static uint32_t FIXTURE_CALL no_routine(void) {
    return 0;
}
static uint32_t FIXTURE_CALL no_word_routine(uint32_t word) {
    (void)word;
    return 0;
}
extern Header610 unknown_unit_header;
static const CalibrationPoint unknown_unit_points[] = {
    {1, 9, 0.0, 0.0}, {6, 1, 50.0, 0.0}, {11, 9, 100.0, 0.0}};
Needle unknown_unit_needle = {
    .head = {.kind = 1,
             .bitmap = 102,
             .x = 6,
             .y = 6,
             .pivot_y = 2,
             .owner = &unknown_unit_header,
             .flags = 3},
    .token = 9999,
    .reading = twice_the_value,
    .points = unknown_unit_points,
    .point_count = 3,
};
void* unknown_unit_needles[] = {&unknown_unit_needle, 0};
Image610 unknown_unit_background = {
    .head = {.kind = 0,
             .bitmap = 101,
             .owner = &unknown_unit_header,
             .children = unknown_unit_needles,
             .flags = 1},
};
void* unknown_unit_elements[] = {&unknown_unit_background, 0};
Header610 unknown_unit_header = {.version = 610,
                                 .name = "Unknown_Unit_Dial",
                                 .elements = unknown_unit_elements,
                                 .query = no_routine,
                                 .install = no_word_routine,
                                 .initialize = no_routine,
                                 .update = no_routine,
                                 .generate = no_word_routine,
                                 .draw = no_routine,
                                 .kill = no_routine,
                                 .size = 12};

static void FIXTURE_CALL nothing_to_do(void) {}

Linkage5 Linkage = {.id = 0x13,
                    .init = nothing_to_do,
                    .deinit = nothing_to_do,
                    .link_version = 0x900,
                    .gauges = {&unknown_unit_header, 0, 0, 0, 0, 0}};

int FIXTURE_CALL fixture_entry(void* instance, uint32_t reason, void* reserved) {
    (void)instance;
    (void)reason;
    (void)reserved;
    return 1;
}
