// The fault guard's rules, the same on every platform: which calls nest in
// which, when a fault is module code's, when a call runs out of time, and
// what is put back after it ends. Catching the fault and timing the call
// are each platform's (guard_frame.h).
#include "platform/fault_guard.h"

#include <utility>

#include "platform/guard_frame.h"

namespace host {
namespace guard {
namespace {

thread_local ThreadGuards t_guards;
std::atomic<int64_t> g_time_limit_ms{kDefaultModuleCallTimeLimit.count()};

void save_float_control(GuardFrame& frame) {
    asm volatile("fnstcw %0" : "=m"(frame.x87_control));
    asm volatile("stmxcsr %0" : "=m"(frame.mxcsr));
}

// Module code may have left values on the x87 stack, changed the rounding
// or precision, or unmasked exceptions before it stopped.
void restore_float_control(const GuardFrame& frame) {
    asm volatile("fninit\n\tfldcw %0" : : "m"(frame.x87_control));
    asm volatile("ldmxcsr %0" : : "m"(frame.mxcsr));
}

bool claim(GuardFrame& frame, CallStop::Kind kind) {
    if (frame.finished || frame.stopping.exchange(true)) return false;
    frame.stop.kind = kind;
    return true;
}

}  // namespace

ThreadGuards& this_thread_guards() {
    return t_guards;
}

void enter_guarded_call(GuardFrame& frame) {
    if (frame.outer == nullptr) t_guards.time_up = false;
    t_guards.active = &frame;
    if (frame.outer == nullptr) start_time_limit(frame.limit);
}

GuardFrame* claim_fault(ThreadGuards& guards, FaultSignal signal, uint32_t pc, uint32_t address) {
    GuardFrame* frame = guards.active;
    if (frame == nullptr || guards.host_depth != frame->host_depth) return nullptr;
    if (!claim(*frame, CallStop::Kind::fault)) return nullptr;
    frame->stop.signal = signal;
    frame->stop.pc = pc;
    frame->stop.address = address;
    return frame;
}

GuardFrame* claim_time_up(ThreadGuards& guards, bool may_leave_here) {
    GuardFrame* frame = guards.active;
    if (frame == nullptr || frame->finished) return nullptr;
    if (guards.host_depth != frame->host_depth) {
        guards.time_up = true;
        return nullptr;
    }
    if (!may_leave_here) return nullptr;
    return claim(*frame, CallStop::Kind::timed_out) ? frame : nullptr;
}

}  // namespace guard

using guard::GuardFrame;
using guard::t_guards;

std::optional<CallStop> run_guarded(void (*body)(void*), void* context) {
    guard::prepare_guarding();
    GuardFrame frame;
    frame.outer = t_guards.active;
    frame.host_depth = t_guards.host_depth;
    guard::save_float_control(frame);
    const bool outermost = frame.outer == nullptr;
    frame.limit = outermost ? module_call_time_limit() : frame.outer->limit;
    const bool returned = guard::run_with_escape(frame, body, context);
    frame.finished = true;
    if (outermost) guard::stop_time_limit();
    t_guards.active = frame.outer;
    if (returned) return std::nullopt;

    // Back from a fault, an abort or the time limit: the frames below this
    // one are gone, and so are the host-code marks they held.
    t_guards.host_depth = frame.host_depth;
    guard::restore_float_control(frame);
    if (outermost) {
        t_guards.time_up = false;
    } else if (frame.stop.kind == CallStop::Kind::timed_out) {
        t_guards.time_up = true;  // the outer call's time is up too
    }
    CallStop stop = std::move(frame.stop);
    stop.limit = frame.limit;
    return stop;
}

bool module_call_active() {
    return t_guards.active != nullptr;
}

bool abort_module_call(std::string_view reason) {
    GuardFrame* frame = t_guards.active;
    if (frame == nullptr) return false;
    if (!guard::claim(*frame, CallStop::Kind::stopped)) return false;
    frame->stop.reason.assign(reason);
    guard::escape(*frame);
}

void set_module_call_time_limit(std::chrono::milliseconds limit) {
    guard::g_time_limit_ms = limit.count();
}

std::chrono::milliseconds module_call_time_limit() {
    return std::chrono::milliseconds(guard::g_time_limit_ms.load());
}

HostCodeScope::HostCodeScope() {
    ++t_guards.host_depth;
}

// Back to module code: if the time ran out meanwhile, the call ends here,
// with nothing of the service's left to undo.
HostCodeScope::~HostCodeScope() {
    --t_guards.host_depth;
    GuardFrame* frame = t_guards.active;
    if (frame == nullptr || !t_guards.time_up || t_guards.host_depth != frame->host_depth) return;
    t_guards.time_up = false;
    if (guard::claim(*frame, CallStop::Kind::timed_out)) guard::escape(*frame);
}

}  // namespace host
