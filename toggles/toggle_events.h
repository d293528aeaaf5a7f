// Host events that the toggle gauges send or name. Each is a 32-bit event
// number that the host acts on with the 32-bit value sent beside it.
#pragma once

#include <cstdint>

// Window commands; the value is the panel window identifier.
inline constexpr uint32_t EV_WINDOW_TOGGLE = 66506;  // 0x103CA
inline constexpr uint32_t EV_WINDOW_OPEN = 66507;    // 0x103CB
inline constexpr uint32_t EV_WINDOW_CLOSE = 66508;   // 0x103CC

// Stepping; the value is always 0.
inline constexpr uint32_t EV_STEP_INCREASE = 65734;  // 0x100C6
inline constexpr uint32_t EV_STEP_DECREASE = 65735;  // 0x100C7
inline constexpr uint32_t EV_STEP_ZERO = 65875;      // 0x10153

// The seat gauges' default click; the value is always 0.
inline constexpr uint32_t EV_SEAT_UP = 66524;    // 0x103DC
inline constexpr uint32_t EV_SEAT_DOWN = 66525;  // 0x103DD

// Sent by the host itself when a fixed-event gauge is clicked.
inline constexpr uint32_t EV_ATC = 65564;        // 0x1001C
inline constexpr uint32_t EV_KNEEBOARD = 65876;  // 0x10154
inline constexpr uint32_t EV_MAP = 66432;        // 0x10380
