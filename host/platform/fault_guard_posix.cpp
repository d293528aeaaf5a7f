// The fault guard on POSIX: signal handlers on an alternate stack, a
// siglongjmp back into the guarded call's frame, and a timer of the
// thread's processor time.
#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <array>
#include <mutex>

#include "core/address.h"
#include "platform/guard_frame.h"

namespace host::guard {
namespace {

constexpr std::array<int, 4> kFaultSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
// Room for the handler and a siglongjmp, with plenty to spare.
constexpr size_t kAlternateStackSize = 64 * 1024;

thread_local bool t_alternate_stack = false;

FaultSignal fault_signal(int signal) {
    switch (signal) {
        case SIGBUS:
            return FaultSignal::bus;
        case SIGILL:
            return FaultSignal::ill;
        case SIGFPE:
            return FaultSignal::fpe;
    }
    return FaultSignal::segv;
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
    if (GuardFrame* frame = claim_time_up(this_thread_guards())) escape(*frame);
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
    const auto* machine = static_cast<const ucontext_t*>(context);
    const uint32_t pc = uint32_t(machine->uc_mcontext.gregs[REG_EIP]);
    GuardFrame* frame =
        claim_fault(this_thread_guards(), fault_signal(signal), pc, address_of(info->si_addr));
    if (frame == nullptr) {
        raise_with_default_action(signal);
        return;
    }
    escape(*frame);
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

}  // namespace

void prepare_guarding() {
    install_handlers();
    ensure_alternate_stack();
}

// The signal mask is saved with the jump and put back by it: the handler
// that leaves has its own signal blocked.
bool run_with_escape(GuardFrame& frame, void (*body)(void*), void* context) {
    sigjmp_buf jump;
    if (sigsetjmp(jump, 1) != 0) return false;
    frame.escape = &jump;
    enter_guarded_call(frame);
    body(context);
    frame.finished = true;
    return true;
}

void escape(GuardFrame& frame) {
    siglongjmp(*static_cast<sigjmp_buf*>(frame.escape), 1);
}

void start_time_limit(std::chrono::milliseconds limit) {
    set_timer(limit);
}

void stop_time_limit() {
    set_timer(std::chrono::milliseconds(0));
}

}  // namespace host::guard
