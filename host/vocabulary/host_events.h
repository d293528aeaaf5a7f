// The simulator's event numbers that gauges send, with a short phrase for
// people: a click that sends 66506 with 225 reads "toggle window 225
// GPS_PANEL". Window events carry a panel window ident as their value, the
// others 0.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace host::vocabulary {

inline constexpr uint32_t kEvAtc = 65564;           // 0x1001C
inline constexpr uint32_t kEvStepIncrease = 65734;  // 0x100C6
inline constexpr uint32_t kEvStepDecrease = 65735;  // 0x100C7
inline constexpr uint32_t kEvStepZero = 65875;      // 0x10153
inline constexpr uint32_t kEvKneeboard = 65876;     // 0x10154
inline constexpr uint32_t kEvMap = 66432;           // 0x10380
inline constexpr uint32_t kEvWindowToggle = 66506;  // 0x103CA
inline constexpr uint32_t kEvWindowOpen = 66507;    // 0x103CB
inline constexpr uint32_t kEvWindowClose = 66508;   // 0x103CC
inline constexpr uint32_t kEvSeatUp = 66524;        // 0x103DC
inline constexpr uint32_t kEvSeatDown = 66525;      // 0x103DD

struct HostEvent {
    std::string_view name;    // "EV_WINDOW_TOGGLE"
    uint32_t number;          // 66506
    std::string_view phrase;  // "toggle window"
    bool takes_window;        // the event's value is a panel window ident
};

// Every known event, in increasing order of number.
std::span<const HostEvent> host_events();

// By number or by exact name; null when unknown.
const HostEvent* find_event(uint32_t number);
const HostEvent* find_event(std::string_view name);

std::optional<uint32_t> event_number(std::string_view name);
std::optional<std::string_view> event_name(uint32_t number);

// "66506 EV_WINDOW_TOGGLE", or "12345" for an unknown number.
std::string event_label(uint32_t number);

}  // namespace host::vocabulary
