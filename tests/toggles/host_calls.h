// The host service calls that the toggle gauges make, as the recording
// service table holds them, for writing expected sequences.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "command_names.h"
#include "recording_services.h"
#include "toggle_events.h"

inline constexpr int SLOT_TOGGLE_PANEL_WINDOW = 35;
inline constexpr int SLOT_SEND_EVENT = 36;

inline ServiceCall event(uint32_t event_id, uint32_t value = 0) {
    return {SLOT_SEND_EVENT, {event_id, value}};
}

inline ServiceCall toggle_main_panel() {
    return {SLOT_TOGGLE_PANEL_WINDOW, {uint32_t(MAIN_PANEL_WINDOW)}};
}

using Calls = std::vector<ServiceCall>;

inline Calls repeated(ServiceCall call, int times) {
    return Calls(size_t(times), call);
}

inline Calls operator+(Calls first, const Calls& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Lets GoogleTest print a call in a failure message.
inline void PrintTo(const ServiceCall& call, std::ostream* out) {
    *out << to_string(call);
}
