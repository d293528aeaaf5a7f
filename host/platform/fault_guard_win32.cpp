// The fault guard on Windows: a vectored exception handler, first in line,
// that sends a faulting thread on to the guarded call's escape; and a
// watchdog thread that reads the processor time of each thread in a
// guarded call and, past its limit, suspends it and sends it on the same
// way. Both only change the thread's context (where it resumes, on which
// stack), so the system finishes its own work (exception dispatch, the
// suspension) before the thread leaves; the leaving itself is GCC's
// __builtin_longjmp, which restores the stack and frame pointers and
// nothing else, so that no system unwinding runs over module code.
#include <malloc.h>  // _resetstkoflw
#include <windows.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/address.h"
#include "platform/guard_frame.h"

namespace host::guard {
namespace {

// The escape of one guarded call, in run_with_escape's frame.
struct Escape {
    void* jump[5] = {};  // __builtin_setjmp's buffer
    // Where the thread resumes when sent on: below run_with_escape's frame,
    // on memory the abandoned call was using.
    uint32_t stack = 0;
    // The fault was a stack overflow, which used up the stack's guard page.
    bool stack_overflowed = false;
};

Escape& escape_of(GuardFrame& frame) {
    return *static_cast<Escape*>(frame.escape);
}

constexpr DWORD kDirectionFlag = 0x400;
constexpr DWORD kFloatMultipleFaults = 0xC00002B4;  // SSE exceptions
constexpr DWORD kFloatMultipleTraps = 0xC00002B5;

// Threads in a guarded call now: a fault while there are none is the
// host's, and is passed on without looking at thread-local state.
std::atomic<int> g_threads_in_calls{0};

// Runs where a thread that was sent on resumes, with `frame` in ecx.
[[noreturn]] __attribute__((fastcall, force_align_arg_pointer)) void resume_at_escape(
    GuardFrame* frame) {
    escape(*frame);
}

// Makes a thread resume in resume_at_escape(frame), on the escape's stack.
void send_on(CONTEXT& context, GuardFrame& frame) {
    context.Eip = address_of(&resume_at_escape);
    context.Ecx = address_of(&frame);
    context.Esp = escape_of(frame).stack;
    context.EFlags &= ~kDirectionFlag;  // as compiled code expects it
}

// ---- Faults

struct Fault {
    FaultSignal signal;
    uint32_t address;  // as POSIX reports it (CallStop::address)
};

// The processor's exceptions as the signals POSIX raises for them.
std::optional<Fault> fault_of(const EXCEPTION_RECORD& record) {
    const uint32_t pc = address_of(record.ExceptionAddress);
    const uint32_t touched =
        record.NumberParameters >= 2 ? uint32_t(record.ExceptionInformation[1]) : 0;
    switch (record.ExceptionCode) {
        case EXCEPTION_ACCESS_VIOLATION:
        case EXCEPTION_STACK_OVERFLOW:
            return Fault{FaultSignal::segv, touched};
        case EXCEPTION_PRIV_INSTRUCTION:
        case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
            return Fault{FaultSignal::segv, 0};
        case EXCEPTION_IN_PAGE_ERROR:
            return Fault{FaultSignal::bus, touched};
        case EXCEPTION_DATATYPE_MISALIGNMENT:
            return Fault{FaultSignal::bus, 0};
        case EXCEPTION_ILLEGAL_INSTRUCTION:
            return Fault{FaultSignal::ill, pc};
        case EXCEPTION_INT_DIVIDE_BY_ZERO:
        case EXCEPTION_INT_OVERFLOW:
        case EXCEPTION_FLT_DENORMAL_OPERAND:
        case EXCEPTION_FLT_DIVIDE_BY_ZERO:
        case EXCEPTION_FLT_INEXACT_RESULT:
        case EXCEPTION_FLT_INVALID_OPERATION:
        case EXCEPTION_FLT_OVERFLOW:
        case EXCEPTION_FLT_STACK_CHECK:
        case EXCEPTION_FLT_UNDERFLOW:
        case kFloatMultipleFaults:
        case kFloatMultipleTraps:
            return Fault{FaultSignal::fpe, pc};
    }
    return std::nullopt;  // breakpoints, the system's own, C++'s: not faults
}

// Little stack is left after a stack overflow: this uses hardly any.
__attribute__((force_align_arg_pointer)) LONG CALLBACK on_exception(EXCEPTION_POINTERS* exception) {
    if (g_threads_in_calls == 0) return EXCEPTION_CONTINUE_SEARCH;
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    const std::optional<Fault> fault = fault_of(record);
    if (!fault) return EXCEPTION_CONTINUE_SEARCH;
    GuardFrame* frame = claim_fault(this_thread_guards(), fault->signal,
                                    address_of(record.ExceptionAddress), fault->address);
    if (frame == nullptr) return EXCEPTION_CONTINUE_SEARCH;  // the host's: the default action
    escape_of(*frame).stack_overflowed = record.ExceptionCode == EXCEPTION_STACK_OVERFLOW;
    send_on(*exception->ContextRecord, *frame);
    return EXCEPTION_CONTINUE_EXECUTION;
}

// ---- The watchdog

// A thread that has made a guarded call, as the watchdog sees it.
struct WatchedThread {
    HANDLE handle = nullptr;  // may be suspended, read and redirected
    ThreadGuards* guards = nullptr;
    // The outermost call being timed, numbered; 0 when there is none.
    std::atomic<uint32_t> timed_call{0};
    std::atomic<int64_t> limit_100ns{0};
    uint32_t calls = 0;  // numbers given out, by the thread itself
    // The watchdog's own: the call it last saw, and the processor time the
    // thread had used then.
    uint32_t seen_call = 0;
    uint64_t used_at_sight = 0;
    bool stopped = false;  // the watchdog has stopped the seen call
    // The thread has ended: the watchdog forgets it at its next look.
    std::atomic<bool> ended{false};
};

// Kept for the process's lifetime and never destroyed: the watchdog runs
// until the process ends, static destructors included.
struct Watchdog {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<WatchedThread*> threads;
    // The watchdog waits for a call to be timed, rather than polling.
    std::atomic<bool> idle{false};
};

Watchdog& watchdog() {
    static Watchdog* const the_watchdog = new Watchdog;
    return *the_watchdog;
}

// Times are in 100-nanosecond units, as the system counts them.
uint64_t processor_time(HANDLE thread) {
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(thread, &created, &exited, &kernel, &user)) return 0;
    const auto units = [](FILETIME t) {
        return uint64_t(t.dwHighDateTime) << 32 | t.dwLowDateTime;
    };
    return units(kernel) + units(user);
}

// Whether code at `address` belongs to an image the system loaded: the
// host's program, the system's libraries. Module code and the service
// trampolines lie in memory of the host's own mapping instead.
bool in_system_image(uint32_t address) {
    MEMORY_BASIC_INFORMATION region{};
    return VirtualQuery(pointer_to<void>(address), &region, sizeof region) != 0 &&
           region.Type == MEM_IMAGE;
}

// Ends the thread's call if it is still the one that ran out of time. A
// thread in the host's or the system's code outside a service (taking a
// lock for its thread-local storage, say) is not sent on from there, where
// it may hold a lock, but looked at again. True when the matter is
// settled: sent on, to end as its service returns, or the call is over.
bool stop_call(WatchedThread& thread, uint32_t call) {
    if (SuspendThread(thread.handle) == DWORD(-1)) return false;
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL | CONTEXT_INTEGER;
    // Reading the context also waits until the thread has stopped.
    bool settled = false;
    if (GetThreadContext(thread.handle, &context)) {
        settled = thread.timed_call != call;
        if (!settled) {
            const bool may_leave_here = !in_system_image(context.Eip);
            if (GuardFrame* frame = claim_time_up(*thread.guards, may_leave_here)) {
                send_on(context, *frame);
                settled = SetThreadContext(thread.handle, &context);
                if (!settled) frame->stopping = false;  // still suspended: no one else claimed it
            } else {
                settled = thread.guards->time_up || may_leave_here;
            }
        }
    }
    ResumeThread(thread.handle);
    return settled;
}

// A thread that has ended is in no call, and its handle is the last thing
// of it left.
void forget_ended_threads(Watchdog& dog) {
    std::erase_if(dog.threads, [](WatchedThread* thread) {
        if (!thread->ended) return false;
        CloseHandle(thread->handle);
        delete thread;
        return true;
    });
}

// One look at every timed call; returns how long until the next is due.
std::chrono::milliseconds check_calls(Watchdog& dog, bool& any_timed) {
    std::chrono::milliseconds next{50};
    any_timed = false;
    forget_ended_threads(dog);
    for (WatchedThread* thread : dog.threads) {
        const uint32_t call = thread->timed_call;
        if (call == 0) continue;
        any_timed = true;
        const uint64_t used = processor_time(thread->handle);
        const int64_t limit = thread->limit_100ns;
        // The limit counts from the first look, which is at most one
        // interval after the call began.
        if (call != thread->seen_call) {
            thread->seen_call = call;
            thread->used_at_sight = used;
            thread->stopped = false;
        } else if (!thread->stopped && int64_t(used - thread->used_at_sight) >= limit) {
            thread->stopped = stop_call(*thread, call);
        }
        next = std::min(next, std::chrono::milliseconds(std::max<int64_t>(1, limit / 10000 / 5)));
    }
    return next;
}

void watch() {
    Watchdog& dog = watchdog();
    std::unique_lock lock(dog.mutex);
    for (;;) {
        bool any_timed = false;
        const auto next = check_calls(dog, any_timed);
        if (any_timed) {
            dog.wake.wait_for(lock, next);
            continue;
        }
        // Idle first, then look once more: a call that starts meanwhile
        // either sees the flag and wakes the watchdog, or is seen here.
        dog.idle = true;
        check_calls(dog, any_timed);
        if (!any_timed) dog.wake.wait(lock);
        dog.idle = false;
    }
}

// This thread as the watchdog sees it; null if it cannot be watched.
// Made before the thread's first guarded call. As the thread ends it only
// marks itself ended, taking no lock: at the process's end the watchdog may
// have been stopped holding its own.
struct ThisThread {
    WatchedThread* watched = nullptr;
    ThisThread() {
        const DWORD access = THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_SET_CONTEXT |
                             THREAD_QUERY_INFORMATION;
        HANDLE handle = OpenThread(access, FALSE, GetCurrentThreadId());
        if (handle == nullptr) return;  // its calls then run without a limit
        watched = new WatchedThread;
        watched->handle = handle;
        watched->guards = &this_thread_guards();
        Watchdog& dog = watchdog();
        static std::once_flag started;
        std::call_once(started, [] { std::thread(watch).detach(); });
        const std::lock_guard lock(dog.mutex);
        dog.threads.push_back(watched);
    }
    ~ThisThread() {
        if (watched) watched->ended = true;
    }
};

WatchedThread* this_thread_watched() {
    thread_local ThisThread self;
    return self.watched;
}

}  // namespace

void prepare_guarding() {
    static std::once_flag installed;
    std::call_once(installed, [] { AddVectoredExceptionHandler(1, on_exception); });
    this_thread_watched();
}

bool run_with_escape(GuardFrame& frame, void (*body)(void*), void* context) {
    Escape escape;
    if (__builtin_setjmp(escape.jump) != 0) {
        // The next overflow needs a guard page again to be caught.
        if (escape.stack_overflowed) _resetstkoflw();
        return false;
    }
    uint32_t stack = 0;
    asm volatile("movl %%esp, %0" : "=r"(stack));
    escape.stack = (stack - 64) & ~uint32_t(15);
    frame.escape = &escape;
    enter_guarded_call(frame);
    body(context);
    frame.finished = true;
    return true;
}

void escape(GuardFrame& frame) {
    __builtin_longjmp(escape_of(frame).jump, 1);
}

void start_time_limit(std::chrono::milliseconds limit) {
    ++g_threads_in_calls;
    WatchedThread* thread = this_thread_watched();
    if (thread == nullptr || limit.count() <= 0) return;
    thread->limit_100ns = limit.count() * 10000;
    if (++thread->calls == 0) ++thread->calls;
    thread->timed_call = thread->calls;
    Watchdog& dog = watchdog();
    if (dog.idle) {
        const std::lock_guard lock(dog.mutex);
        dog.wake.notify_one();
    }
}

void stop_time_limit() {
    if (WatchedThread* thread = this_thread_watched()) thread->timed_call = 0;
    --g_threads_in_calls;
}

}  // namespace host::guard
