#include "runtime/fault_guard.h"

#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>

#include "core/address.h"
#include "core/hex.h"

namespace host {
namespace {

constexpr std::array<int, 4> kFaultSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
// Room for the handler and a siglongjmp, with plenty to spare.
constexpr size_t kAlternateStackSize = 64 * 1024;

// One active guarded call. It lives in run_guarded's frame; the handler and
// abort_module_call reach it through t_active.
struct Guard {
    sigjmp_buf jump;
    Guard* outer = nullptr;
    int host_depth = 0;  // HostCodeScope depth when the call began
    uint16_t x87_control = 0;
    uint32_t mxcsr = 0;
    std::chrono::milliseconds limit{};
    // The body has returned: a timer signal now is too late to count.
    volatile sig_atomic_t finished = 0;
    // Filled by whoever jumps back.
    CallStop::Kind kind = CallStop::Kind::fault;
    int signal = 0;
    uint32_t pc = 0;
    uint32_t address = 0;
    std::string reason;
};

thread_local Guard* t_active = nullptr;
thread_local int t_host_depth = 0;
thread_local bool t_alternate_stack = false;
// The time ran out while host code ran inside the call: the call ends as
// soon as that code returns to module code.
thread_local volatile sig_atomic_t t_time_up = 0;
std::atomic<int64_t> g_time_limit_ms{kDefaultModuleCallTimeLimit.count()};

[[noreturn]] void jump_back(Guard& guard, CallStop::Kind kind) {
    guard.kind = kind;
    siglongjmp(guard.jump, 1);
}

// A timer of the thread's own processor time that signals that thread
// alone, so that other threads (a preview server's) neither take its
// signal nor share its count.
struct ThreadTimer {
    timer_t id{};
    bool made = false;
    ~ThreadTimer() {
        if (made) timer_delete(id);
    }
};
thread_local ThreadTimer t_timer;

void set_timer(std::chrono::milliseconds limit) {
    if (!t_timer.made) {
        sigevent event{};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = SIGVTALRM;
        event._sigev_un._tid = gettid();  // glibc names no macro for it
        if (timer_create(CLOCK_THREAD_CPUTIME_ID, &event, &t_timer.id) != 0) return;
        t_timer.made = true;
    }
    itimerspec timer{};
    timer.it_value.tv_sec = time_t(limit.count() / 1000);
    timer.it_value.tv_nsec = long(limit.count() % 1000 * 1000000);
    timer_settime(t_timer.id, 0, &timer, nullptr);
}

void on_time_up(int, siginfo_t*, void*) {
    Guard* guard = t_active;
    if (guard == nullptr || guard->finished) return;
    if (t_host_depth != guard->host_depth) {
        t_time_up = 1;
        return;
    }
    jump_back(*guard, CallStop::Kind::timed_out);
}

void raise_with_default_action(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    // Blocked while this handler runs: delivered, with the default action,
    // as soon as it returns; a hardware fault would also recur on its own.
    raise(signal);
}

void on_fault(int signal, siginfo_t* info, void* context) {
    Guard* guard = t_active;
    if (guard == nullptr || t_host_depth != guard->host_depth) {
        raise_with_default_action(signal);
        return;
    }
    const auto* machine = static_cast<const ucontext_t*>(context);
    guard->kind = CallStop::Kind::fault;
    guard->signal = signal;
    guard->pc = uint32_t(machine->uc_mcontext.gregs[REG_EIP]);
    guard->address = address_of(info->si_addr);
    jump_back(*guard, CallStop::Kind::fault);
}

void install_handlers() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        for (int signal : kFaultSignals) {
            struct sigaction action {};
            action.sa_sigaction = on_fault;
            action.sa_flags = SA_SIGINFO | SA_ONSTACK;
            sigemptyset(&action.sa_mask);
            sigaction(signal, &action, nullptr);
        }
        struct sigaction timer {};
        timer.sa_sigaction = on_time_up;
        timer.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&timer.sa_mask);
        sigaction(SIGVTALRM, &timer, nullptr);
    });
}

// The handler must not run on the stack module code was using: it may be
// what the fault was about (a runaway recursion, a wild stack pointer).
void ensure_alternate_stack() {
    if (t_alternate_stack) return;
    t_alternate_stack = true;
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
    // Kept for the thread's lifetime: the kernel may use it at any fault.
    void* memory = mmap(nullptr, kAlternateStackSize, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return;  // faults then run on the faulting stack
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = kAlternateStackSize;
    sigaltstack(&stack, nullptr);
}

void save_float_control(Guard& guard) {
    asm volatile("fnstcw %0" : "=m"(guard.x87_control));
    asm volatile("stmxcsr %0" : "=m"(guard.mxcsr));
}

// Module code may have left values on the x87 stack, changed the rounding
// or precision, or unmasked exceptions before it stopped.
void restore_float_control(const Guard& guard) {
    asm volatile("fninit\n\tfldcw %0" : : "m"(guard.x87_control));
    asm volatile("ldmxcsr %0" : : "m"(guard.mxcsr));
}

}  // namespace

std::string signal_name(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGILL:
            return "SIGILL";
        case SIGFPE:
            return "SIGFPE";
    }
    return "signal " + std::to_string(signal);
}

std::string CallStop::text() const {
    if (kind == Kind::stopped) return reason;
    if (kind == Kind::timed_out) {
        const int64_t ms = limit.count();
        return "did not return within " +
               (ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms") +
               " of processor time";
    }
    return signal_name(signal) + " at " + hex(pc) + ", address " + hex(address);
}

std::optional<CallStop> run_guarded(void (*body)(void*), void* context) {
    install_handlers();
    ensure_alternate_stack();
    Guard guard;
    guard.outer = t_active;
    guard.host_depth = t_host_depth;
    save_float_control(guard);
    const bool outermost = guard.outer == nullptr;
    guard.limit = outermost ? module_call_time_limit() : guard.outer->limit;
    if (outermost) {
        t_time_up = 0;
        set_timer(guard.limit);
    }
    t_active = &guard;
    if (sigsetjmp(guard.jump, 1) == 0) {
        body(context);
        guard.finished = 1;
        if (outermost) set_timer(std::chrono::milliseconds(0));
        t_active = guard.outer;
        return std::nullopt;
    }
    // Back from a fault, an abort or the time limit: the frames below this
    // one are gone.
    guard.finished = 1;
    if (outermost) {
        set_timer(std::chrono::milliseconds(0));
        t_time_up = 0;
    }
    t_active = guard.outer;
    t_host_depth = guard.host_depth;
    restore_float_control(guard);
    return CallStop{guard.kind, guard.signal, guard.pc, guard.address, std::move(guard.reason),
                    guard.limit};
}

bool module_call_active() {
    return t_active != nullptr;
}

bool abort_module_call(std::string_view reason) {
    Guard* guard = t_active;
    if (guard == nullptr) return false;
    guard->reason.assign(reason);
    jump_back(*guard, CallStop::Kind::stopped);
}

void set_module_call_time_limit(std::chrono::milliseconds limit) {
    g_time_limit_ms = limit.count();
}

std::chrono::milliseconds module_call_time_limit() {
    return std::chrono::milliseconds(g_time_limit_ms.load());
}

HostCodeScope::HostCodeScope() {
    ++t_host_depth;
}

// Back to module code: if the time ran out meanwhile, the call ends here,
// with nothing of the service's left to undo.
HostCodeScope::~HostCodeScope() {
    --t_host_depth;
    Guard* guard = t_active;
    if (t_time_up && guard != nullptr && t_host_depth == guard->host_depth) {
        t_time_up = 0;
        jump_back(*guard, CallStop::Kind::timed_out);
    }
}

}  // namespace host
