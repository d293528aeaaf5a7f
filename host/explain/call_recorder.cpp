/*
 * Logs the calls module code makes, answers them with 0, and stops the code once a phase exceeds
 * its budget. start opens a phase, serve runs for each call, and take hands over the log; only
 * start sets the count back to zero.
 */
#include "explain/call_recorder.h"

#include <algorithm>

#include "platform/fault_guard.h"

namespace host::explain {

Result<std::unique_ptr<CallRecorder>> CallRecorder::create(uint64_t budget) {
    std::unique_ptr<CallRecorder> recorder(new CallRecorder(budget));
    auto table = ServiceTable::create(*recorder);
    if (!table) return table.error();
    recorder->table_.emplace(std::move(table).value());
    return recorder;
}

void CallRecorder::start(std::string_view phase) {
    phase_ = phase;
    calls_.clear();
    count_ = 0;
}

std::vector<HostCall> CallRecorder::take() {
    std::vector<HostCall> calls = std::move(calls_);
    calls_.clear();
    return calls;
}

uint32_t CallRecorder::serve(ServiceSlot slot, std::span<const uint32_t> arguments) noexcept {
    // No local that owns memory: refuse_more may leave this frame for good.
    if (!calls_.empty() && calls_.back().slot == slot &&
        std::ranges::equal(calls_.back().arguments, arguments))
        ++calls_.back().times;
    else
        calls_.push_back({slot, {arguments.begin(), arguments.end()}, 1});
    // The call over the limit is already logged: with a budget of 3, the fourth call is the one
    // that stops the phase.
    if (++count_ > budget_) refuse_more();
    return 0;
}

void CallRecorder::refuse_more() {
    const HostCall& last = calls_.back();
    // Equal only when one run of identical calls makes up the whole phase; otherwise the message
    // gives just the total.
    if (last.times == count_) {
        HostCall one = last;
        one.times = 1;
        reason_ = "more than " + std::to_string(budget_) + " × " + call_words(one);
    } else {
        reason_ = "more than " + std::to_string(budget_) + " host calls";
    }
    reason_ += "; a " + phase_ + " would take seconds";
    abort_module_call(reason_);
}

}  // namespace host::explain
