/*
 * Translates event numbers to names and back by scanning one constant table. The number, name and
 * label functions all rest on the two find_event overloads, so an unknown key passes on as null,
 * then as an empty optional, and in a label as the bare number.
 */
#include "vocabulary/host_events.h"

#include <array>

#include "vocabulary/name_lookup.h"

namespace host::vocabulary {
namespace {

// Only the three window rows set the last field. Rows stay sorted by number for host_events(),
// although the lookups do not depend on it.
constexpr auto kEvents = std::to_array<HostEvent>({
    {"EV_ATC", kEvAtc, "ATC window", false},
    {"EV_STEP_INCREASE", kEvStepIncrease, "step increase", false},
    {"EV_STEP_DECREASE", kEvStepDecrease, "step decrease", false},
    {"EV_STEP_ZERO", kEvStepZero, "step zero", false},
    {"EV_KNEEBOARD", kEvKneeboard, "kneeboard", false},
    {"EV_MAP", kEvMap, "map", false},
    {"EV_WINDOW_TOGGLE", kEvWindowToggle, "toggle window", true},
    {"EV_WINDOW_OPEN", kEvWindowOpen, "open window", true},
    {"EV_WINDOW_CLOSE", kEvWindowClose, "close window", true},
    {"EV_SEAT_UP", kEvSeatUp, "seat up", false},
    {"EV_SEAT_DOWN", kEvSeatDown, "seat down", false},
});

}  // namespace

std::span<const HostEvent> host_events() {
    return kEvents;
}

const HostEvent* find_event(uint32_t number) {
    return find_entry(kEvents, &HostEvent::number, number);
}

// Case counts: "ev_map" gives null.
const HostEvent* find_event(std::string_view name) {
    return find_entry(kEvents, &HostEvent::name, name);
}

std::optional<uint32_t> event_number(std::string_view name) {
    if (const auto* event = find_event(name)) return event->number;
    return std::nullopt;
}

std::optional<std::string_view> event_name(uint32_t number) {
    if (const auto* event = find_event(number)) return event->name;
    return std::nullopt;
}

std::string event_label(uint32_t number) {
    return number_label(number, event_name(number));
}

}  // namespace host::vocabulary
