// What the fault guard's shared part (fault_guard.cpp) and each platform's
// part (fault_guard_posix.cpp, fault_guard_win32.cpp) hand each other: the
// frame of one guarded call, the guarded calls of one thread, and the
// functions each side offers the other. Nothing outside the guard uses it.
//
// A call ends early in one of three ways, and whichever comes first claims
// the frame (`stopping`), so that the others leave it alone:
//   - module code faults: the platform's handler asks claim_fault whether
//     the fault is module code's, and if so leaves for the frame's escape;
//   - the processor time runs out: the platform's timer asks claim_time_up;
//   - a host service gives up (abort_module_call), or host code returns to
//     module code after the time ran out (HostCodeScope): the shared part
//     calls escape itself.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "platform/fault_guard.h"

namespace host::guard {

// One active guarded call. It lives in run_guarded's frame.
struct GuardFrame {
    GuardFrame* outer = nullptr;
    int host_depth = 0;  // HostCodeScope depth when the call began
    uint16_t x87_control = 0;
    uint32_t mxcsr = 0;
    std::chrono::milliseconds limit{};
    // The platform's way back into run_with_escape's frame, set before the
    // call becomes the thread's active one.
    void* escape = nullptr;
    // The body has returned: a stop that comes now is too late to count.
    std::atomic<bool> finished{false};
    // Whoever ends the call has claimed it.
    std::atomic<bool> stopping{false};
    // Filled by whoever claimed it.
    CallStop stop;
};

// The guarded calls of one thread. The platform's handlers read it from
// inside the thread (a signal handler) or, on Windows, from the watchdog
// while the thread is suspended; hence the atomics.
struct ThreadGuards {
    std::atomic<GuardFrame*> active{nullptr};  // the innermost call
    std::atomic<int> host_depth{0};
    // The time ran out while host code ran inside the call: the call ends
    // as soon as that code returns to module code.
    std::atomic<bool> time_up{false};
};

// ---- The shared part, for the platform's side.

ThreadGuards& this_thread_guards();

// Makes `frame`, whose escape is set, the thread's active call, and starts
// the time limit of an outermost one. Called by run_with_escape.
void enter_guarded_call(GuardFrame& frame);

// A fault in the thread that `guards` belongs to: the frame to escape to
// when module code of its active call faulted, or nullptr when the fault is
// the host's (or the call is already ending).
GuardFrame* claim_fault(ThreadGuards& guards, FaultSignal signal, uint32_t pc, uint32_t address);

// The time of the thread's outermost call ran out: the frame to escape to
// now, or nullptr when there is none, it has finished or is ending anyway,
// or host code runs in a service (guards.time_up is then set, and the call
// ends when that code returns to module code). `may_leave_here` is false
// when the thread stands in code that must not be abandoned (it may hold a
// lock), to be asked again a little later.
GuardFrame* claim_time_up(ThreadGuards& guards, bool may_leave_here = true);

// ---- Each platform's side.

// Installs the handlers, once per process and once per thread.
void prepare_guarding();

// Sets the frame's escape, calls enter_guarded_call, then body(context),
// and marks the frame finished while its escape is still valid. Returns
// true when the body returned, false when the call escaped.
bool run_with_escape(GuardFrame& frame, void (*body)(void*), void* context);

// Leaves for the frame's escape from this thread's own code (a service, a
// signal handler), abandoning every frame below it.
[[noreturn]] void escape(GuardFrame& frame);

// The limit on the processor time of this thread's outermost call: started
// as it begins, stopped as it ends.
void start_time_limit(std::chrono::milliseconds limit);
void stop_time_limit();

}  // namespace host::guard
