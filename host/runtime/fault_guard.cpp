#include "runtime/fault_guard.h"

#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <ucontext.h>

#include <array>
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
    siglongjmp(guard->jump, 1);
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
    return signal_name(signal) + " at " + hex(pc) + ", address " + hex(address);
}

std::optional<CallStop> run_guarded(void (*body)(void*), void* context) {
    install_handlers();
    ensure_alternate_stack();
    Guard guard;
    guard.outer = t_active;
    guard.host_depth = t_host_depth;
    save_float_control(guard);
    t_active = &guard;
    if (sigsetjmp(guard.jump, 1) == 0) {
        body(context);
        t_active = guard.outer;
        return std::nullopt;
    }
    // Back from a fault or an abort: the frames below this one are gone.
    t_active = guard.outer;
    t_host_depth = guard.host_depth;
    restore_float_control(guard);
    return CallStop{guard.kind, guard.signal, guard.pc, guard.address, std::move(guard.reason)};
}

bool module_call_active() {
    return t_active != nullptr;
}

bool abort_module_call(std::string_view reason) {
    Guard* guard = t_active;
    if (guard == nullptr) return false;
    guard->kind = CallStop::Kind::stopped;
    guard->reason.assign(reason);
    siglongjmp(guard->jump, 2);
}

HostCodeScope::HostCodeScope() {
    ++t_host_depth;
}

HostCodeScope::~HostCodeScope() {
    --t_host_depth;
}

}  // namespace host
