/*
 * Reduces a gauge run to the outward results that two runs are compared by, and can start such a
 * run itself with a given string.
 */
#include "explain/observation.h"

namespace host::explain {

Observation observe(const GaugeRun& run) {
    Observation seen;
    if (!run.setups.empty()) seen.first_setup = run.setups.front().calls;
    // Later set-ups are joined into one list, so a comparison sees their calls in order but not
    // where one set-up ends.
    for (size_t i = 1; i < run.setups.size(); ++i)
        seen.later_setup.insert(seen.later_setup.end(), run.setups[i].calls.begin(),
                                run.setups[i].calls.end());
    seen.face = run.face();
    seen.tooltip = run.tooltip();
    if (!run.clicks.empty()) {
        seen.click = run.clicks.front().calls;
        seen.over_budget = run.clicks.front().over_budget.has_value();
    }
    // Only the presence of a fault is kept: two runs that fault with different texts still compare
    // equal.
    seen.fault = run.fault.has_value();
    return seen;
}

Result<Observation> observe(const LoadedModule& module, const GaugeHeaderRecord& header,
                            std::optional<std::string> parameters) {
    auto run = run_gauge(module, header, std::move(parameters), 1);
    if (!run) return run.error();
    // An experiment whose gauge never returned would cost the time limit
    // again for every string tried.
    if (run->timed_out) return Error::in(module.file(), *run->fault);
    return observe(*run);
}

// The result points into `calls` and is valid only while that vector is unchanged; null means the
// event was not sent.
const HostCall* first_event(const std::vector<HostCall>& calls, uint32_t event) {
    for (const HostCall& call : calls)
        if (is_event(call) && event_of(call) == event) return &call;
    return nullptr;
}

}  // namespace host::explain
