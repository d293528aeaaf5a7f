/*
 * Records the service calls that module code makes and cuts off a phase that makes too many. Calls
 * arrive at serve, which stores or counts them and turns to refuse_more once the budget is passed;
 * that one words the reason and ends the module call. A phase opens with start, and its results
 * are read through calls, take and over_budget.
 */
#include "runtime/call_recorder.h"

#include <algorithm>

#include "platform/fault_guard.h"

namespace host {
namespace {

std::string plain_name(const HostCall& call) {
    std::string text(service_name(call.slot));
    for (uint32_t word : call.arguments) text += " " + std::to_string(word);
    return text;
}

}  // namespace

Result<std::unique_ptr<CallRecorder>> CallRecorder::create(const LoadedModule* module,
                                                           uint64_t budget, CallNamer namer) {
    std::unique_ptr<CallRecorder> recorder(
        new CallRecorder(module, budget, namer ? std::move(namer) : CallNamer(plain_name)));
    auto table = ServiceTable::create(*recorder);
    if (!table) return table.error();
    recorder->table_.emplace(std::move(table).value());
    return recorder;
}

void CallRecorder::start(std::string_view phase) {
    phase_ = phase;
    calls_.clear();
    count_ = 0;
    over_budget_.reset();
}

std::vector<HostCall> CallRecorder::take() {
    // The count is left alone, so calls taken midway still weigh on the phase's budget; clear puts
    // the moved-from vector into a known state.
    std::vector<HostCall> calls = std::move(calls_);
    calls_.clear();
    return calls;
}

uint32_t CallRecorder::serve(ServiceSlot slot, std::span<const uint32_t> arguments) noexcept {
    // No local that owns memory: refuse_more may leave this frame for good.
    try {
        // Done for repeated calls as well, before they are folded together; a problem it reports
        // is dropped here.
        if (slot == ServiceSlot::install_elements && !arguments.empty())
            (void)images_.install(module_, arguments[0]);
        // Only neighbours merge: calls A, A, B, A give three entries with times 2, 1 and 1.
        if (!calls_.empty() && calls_.back().slot == slot &&
            std::ranges::equal(calls_.back().arguments, arguments))
            ++calls_.back().times;
        else
            calls_.push_back({slot, {arguments.begin(), arguments.end()}, 1});
    } catch (...) {
        // Out of memory: the call is not kept; module code goes on.
    }
    // With a budget of 100000, call 100001 is the first one refused.
    if (++count_ > budget_) refuse_more();
    return 0;
}

void CallRecorder::refuse_more() {
    try {
        std::string reason;
        const HostCall* last = calls_.empty() ? nullptr : &calls_.back();
        // One entry holding the whole count means the phase made the same call throughout, so the
        // message can name it.
        if (last && last->times == count_) {
            HostCall one = *last;
            one.times = 1;
            reason = "more than " + std::to_string(budget_) + " × " + namer_(one);
        } else {
            reason = "more than " + std::to_string(budget_) + " host calls";
        }
        over_budget_ = reason + "; a " + phase_ + " would take seconds";
    } catch (...) {
        over_budget_.reset();
    }
    // A view, not a string: nothing of this frame is destroyed once the
    // call is ended.
    const std::string_view reason =
        over_budget_ ? std::string_view(*over_budget_) : std::string_view("too many host calls");
    abort_module_call(reason);
}

}  // namespace host
