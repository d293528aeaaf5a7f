// A small freestanding DLL whose code goes wrong, for the host's fault
// guard: it reads where it may not, executes an illegal instruction,
// divides by zero, runs out of stack, leaves the x87 unit spoilt, never
// returns, and sends events in a long loop through a module-style
// ImportTable. It imports
// nothing.
#include <stdint.h>

#define FIXTURE_CALL __attribute__((stdcall))

// A module's ImportTable: entry 15 carries the host's service table.
struct ImportEntry {
    uint32_t entry_id;
    void** table;
};
struct ImportEntry ImportTable[2] = {{15, 0}, {0, 0}};

typedef uint32_t(FIXTURE_CALL* TwoWordService)(uint32_t, uint32_t);

// The address comes in as an argument so that the compiler cannot turn the
// read into a trap of its own.
uint32_t FIXTURE_CALL fixture_read_at(uint32_t address) {
    return *(volatile uint32_t*)(uintptr_t)address;
}

void FIXTURE_CALL fixture_illegal_instruction(void) {
    __builtin_trap();
}

uint32_t FIXTURE_CALL fixture_divide(uint32_t dividend, uint32_t divisor) {
    return dividend / divisor;
}

// Leaves the x87 unit as no caller expects it, rounding toward zero in
// single precision with two values on its stack, then reads `address`.
uint32_t FIXTURE_CALL fixture_spoil_x87_then_read(uint32_t address) {
    uint16_t control = 0x0C3F;  // exceptions masked, single precision, truncating
    __asm__ volatile("fldcw %0\n\tfld1\n\tfldz" : : "m"(control));
    return *(volatile uint32_t*)(uintptr_t)address;
}

// Recurses `depth` times, or until the stack runs out.
uint32_t FIXTURE_CALL fixture_recurse(uint32_t depth) {
    volatile uint32_t frame[64];
    frame[depth % 64] = depth;
    if (depth == 0) return 0;
    return fixture_recurse(depth - 1) + frame[(depth + 1) % 64];
}

// Sends `event` `count` times through slot 36, as a click that steps a
// value does; returns how many sends came back.
uint32_t FIXTURE_CALL fixture_send_events(uint32_t event, uint32_t count) {
    uint32_t sent = 0;
    for (uint32_t i = 0; i < count; ++i) {
        TwoWordService send_event = (TwoWordService)ImportTable[0].table[36];
        send_event(event, i);
        ++sent;
    }
    return sent;
}

// Never returns.
void FIXTURE_CALL fixture_spin(void) {
    for (;;) {
        __asm__ volatile("");
    }
}

uint32_t FIXTURE_CALL fixture_subtract(uint32_t minuend, uint32_t subtrahend) {
    return minuend - subtrahend;
}

int FIXTURE_CALL fixture_entry(void* instance, uint32_t reason, void* reserved) {
    (void)instance;
    (void)reason;
    (void)reserved;
    return 1;
}
