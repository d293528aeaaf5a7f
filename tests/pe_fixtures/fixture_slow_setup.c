// A module whose gauge takes long to set up, as one that reads its data
// files or builds tables before the flight starts: each instance's set-up
// (service code 2) spins for about half a second of the processor's time
// stamp counter, well within the host's time limit, then the gauge runs as
// any other. It imports nothing, so the host runs it.
#include "foreign_records.h"

// About 0.4 s at 3.5 GHz, 1.5 s at 1 GHz.
#define SET_UP_CYCLES 1500000000ull

extern Header800 slow_header;

static uint64_t time_stamp(void) {
    uint32_t low, high;
    __asm__ volatile("rdtsc" : "=a"(low), "=d"(high));
    return ((uint64_t)high << 32) | low;
}

static void FOREIGN_CALL slow_service(void* header, uint32_t code, uint32_t extra) {
    (void)header;
    (void)extra;
    if (code != 2) return;
    const uint64_t start = time_stamp();
    while (time_stamp() - start < SET_UP_CYCLES) __asm__ volatile("pause");
}

static void FOREIGN_CALL nothing(void) {}

Image800 slow_image = {.head = {.bitmap = 103, .owner = &slow_header, .flags = 3}};
void* slow_elements[] = {&slow_image, 0};
MouseArea slow_areas[] = {
    {.kind = 1, .cursor = -1, .help = 41473}, {.kind = 3, .cursor = -1}, {.kind = 0, .cursor = -1}};
Header800 slow_header = {.version = 800,
                         .name = "Slow_Setup",
                         .elements = slow_elements,
                         .size = 10,
                         .areas = slow_areas,
                         .service = slow_service};

Linkage5 Linkage = {.id = 0x13,
                    .init = nothing,
                    .deinit = nothing,
                    .link_version = 0x900,
                    .gauges = {&slow_header, 0}};
ImportEntry ImportTable[] = {{15, 0}, {0, 0}};

int FOREIGN_CALL fixture_entry(void* instance, uint32_t reason, void* reserved) {
    (void)instance;
    (void)reason;
    (void)reserved;
    return 1;
}
