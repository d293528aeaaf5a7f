// A small freestanding DLL built the way the gauge modules are, as input for
// the host's loader tests: functions to call, data holding absolute
// addresses for the loader to relocate, a service-table record like a
// module's ImportTable, an element-like record, bitmaps and a version
// resource. It imports nothing.
#include <stdint.h>

#define FIXTURE_CALL __attribute__((stdcall))

uint32_t fixture_answer_value = 42;

uint32_t FIXTURE_CALL fixture_answer(void) {
    return fixture_answer_value;
}

// Absolute addresses, written by the linker for the preferred base.
uint32_t* fixture_pointer_to_answer = &fixture_answer_value;
uint32_t(FIXTURE_CALL* fixture_pointer_to_function)(void) = fixture_answer;

// The first argument lies where the caller's stack pointer stood at the
// call instruction, just above the return address.
uint32_t FIXTURE_CALL fixture_argument_address(uint32_t first) {
    return (uint32_t)(uintptr_t)&first;
}

uint32_t FIXTURE_CALL fixture_subtract(uint32_t minuend, uint32_t subtrahend) {
    return minuend - subtrahend;
}

double FIXTURE_CALL fixture_half(uint32_t whole) {
    return whole / 2.0;
}

// A module's ImportTable: entry 15 carries the host's service table.
struct ImportEntry {
    uint32_t entry_id;
    void** table;
};
struct ImportEntry ImportTable[2] = {{15, 0}, {0, 0}};

typedef uint32_t(FIXTURE_CALL* TwoWordService)(uint32_t, uint32_t);

// Calls slot 36 of the host's table, as module code sends an event.
uint32_t FIXTURE_CALL fixture_send_event(uint32_t event, uint32_t value) {
    TwoWordService send_event = (TwoWordService)ImportTable[0].table[36];
    return send_event(event, value);
}

// An element record whose bitmap is resource 201 (resource_id at byte 4,
// the host's image_record at byte 60).
uint32_t fixture_element[24] = {0, 201};

struct EntryCall {
    uint32_t instance;
    uint32_t reason;
    uint32_t reserved;
    uint32_t count;
};
struct EntryCall fixture_entry_calls;

int FIXTURE_CALL fixture_entry(void* instance, uint32_t reason, void* reserved) {
    fixture_entry_calls.instance = (uint32_t)(uintptr_t)instance;
    fixture_entry_calls.reason = reason;
    fixture_entry_calls.reserved = (uint32_t)(uintptr_t)reserved;
    fixture_entry_calls.count++;
    return 1;
}
