// The code of the foreign fixtures: everything a host could call leads to
// code_ran(), which a host of this process must never reach. Each fixture
// imports ordinary functions of KERNEL32 and USER32, so that it loads only
// for reading.
#pragma once

#include <stdint.h>

#include "foreign_records.h"

__declspec(dllimport) uint32_t FOREIGN_CALL GetTickCount(void);
__declspec(dllimport) int FOREIGN_CALL
    MessageBoxA(void* window, const char* text, const char* caption, uint32_t type);

static void code_ran(void) {
    int result;
    // creat(FOREIGN_MARKER, 0644)
    __asm__ volatile("int $0x80"
                     : "=a"(result)
                     : "a"(8), "b"(FOREIGN_MARKER), "c"(0644)
                     : "memory");
    (void)result;
    MessageBoxA(0, FOREIGN_MARKER, FOREIGN_MARKER, (uint32_t)GetTickCount());
}

static uint32_t FOREIGN_CALL routine(void) {
    code_ran();
    return 0;
}

static uint32_t FOREIGN_CALL routine_with_word(uint32_t word) {
    code_ran();
    return word;
}

static double FOREIGN_CALL reading(void* source) {
    (void)source;
    code_ran();
    return 0;
}

static uint32_t FOREIGN_CALL click(void* context, uint32_t flags) {
    (void)context;
    code_ran();
    return flags;
}

static void FOREIGN_CALL service(void* header, uint32_t code, uint32_t extra) {
    (void)header;
    (void)code;
    (void)extra;
    code_ran();
}

static void FOREIGN_CALL hook(void) {
    code_ran();
}

int FOREIGN_CALL fixture_entry(void* instance, uint32_t reason, void* reserved) {
    (void)instance;
    (void)reason;
    (void)reserved;
    code_ran();
    return 1;
}

// Every layout-610 routine slot, in order.
#define FOREIGN_ROUTINES                                                                      \
    .query = routine, .install = routine_with_word, .initialize = routine, .update = routine, \
    .generate = routine_with_word, .draw = routine, .kill = routine

// A parent rectangle over the whole gauge with a tooltip, one child that
// acts, the close and the end.
#define FOREIGN_BUTTON_AREAS(help_id, x, y, w, h, event_id, click_fn) \
    {                                                                 \
        {.kind = 1, .cursor = -1, .help = (help_id)},                 \
            {.kind = 2,                                               \
             (x),                                                     \
             (y),                                                     \
             (w),                                                     \
             (h),                                                     \
             .cursor = 5,                                             \
             .flags = 0x20000000,                                     \
             .event = (event_id),                                     \
             .click = (click_fn)},                                    \
            {.kind = 3, .cursor = -1}, {                              \
            .kind = 0, .cursor = -1                                   \
        }                                                             \
    }

// The two exported records, Linkage listing the five gauges given.
#define FOREIGN_EXPORTS(g1, g2, g3, g4, g5)                           \
    Linkage5 Linkage = {.id = 0x13,                                   \
                        .init = hook,                                 \
                        .deinit = hook,                               \
                        .link_version = 0x900,                        \
                        .gauges = {(g1), (g2), (g3), (g4), (g5), 0}}; \
    ImportEntry ImportTable[] = {{15, 0}, {0, 0}}
