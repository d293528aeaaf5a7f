// The service calls that a toggle button may make, as the recording host
// logs them, and small ways of writing down an expected sequence.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/recording_host.h"

namespace toggle_artifacts {

using Calls = std::vector<host::ServiceCall>;

inline host::ServiceCall toggle_main_panel() {
    return {host::ServiceSlot::toggle_panel_window, "toggle_panel_window", {0}};
}

inline host::ServiceCall event(uint32_t id, uint32_t value = 0) {
    return {host::ServiceSlot::send_event, "send_event", {id, value}};
}

inline Calls repeated(const host::ServiceCall& call, int times) {
    return Calls(size_t(times), call);
}

inline Calls operator+(Calls first, const Calls& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

}  // namespace toggle_artifacts
