// What one run of a gauge with a parameter string shows from outside, in
// a form that two runs can be compared by: the experiments of the probe and
// of the warnings ask "does this string make the gauge do anything else?".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "explain/gauge_run.h"
#include "explain/host_call.h"

namespace host::explain {

struct Observation {
    std::vector<HostCall> first_setup;
    std::vector<HostCall> later_setup;
    uint32_t face = 0;
    uint32_t tooltip = 0;
    std::vector<HostCall> click;
    bool over_budget = false;
    bool fault = false;

    bool operator==(const Observation&) const = default;
};

Observation observe(const GaugeRun& run);

// Two set-ups and one click with the string.
Result<Observation> observe(const LoadedModule& module, const GaugeHeaderRecord& header,
                            std::optional<std::string> parameters);

// The first call in `calls` that sends `event`.
const HostCall* first_event(const std::vector<HostCall>& calls, uint32_t event);

}  // namespace host::explain
