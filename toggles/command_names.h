// The panel window and tooltip names that parameter strings may use. No name
// is the beginning of another name of its table, so the order in which a
// table is tested never changes a result.
#pragma once

#include <cstdint>

struct PanelWindowName {
    const char* name;
    int32_t panel_id;
};

struct TooltipName {
    const char* name;
    uint32_t help_id;
};

// The main panel window; also what a click without parameters toggles.
inline constexpr int32_t MAIN_PANEL_WINDOW = 0;

// A panel identifier below 0 names no window; an empty argument reads as this.
inline constexpr int32_t NO_PANEL_WINDOW = -1;

inline constexpr PanelWindowName PANEL_WINDOW_NAMES[] = {
    {"MAIN_PANEL", MAIN_PANEL_WINDOW},
    {"RADIO_STACK_PANEL", 50},
    {"COMPASS_PANEL", 75},
    {"ANNUNCIATOR_PANEL", 125},
    {"ANNUNCIATOR2_PANEL", 150},
    {"COLLECTIVE_PANEL", 200},
    {"THROTTLE_PANEL", 10},
    {"MINI_CONTROLS_PANEL", 100},
    {"IFR_MAIN_PANEL", 175},
    {"GPS_PANEL", 225},
    {"OVERHEAD_PANEL", 250},
};

inline constexpr uint32_t NO_TOOLTIP = 0;

// Tooltip numbers below this are refused; the host's own tooltips start here.
inline constexpr int32_t FIRST_HELP_ID = 40960;  // 0xA000

inline constexpr uint32_t HELP_TOGGLE_RADIO_WINDOW = 43910;       // 0xAB86
inline constexpr uint32_t HELP_TOGGLE_GPS_WINDOW = 43911;         // 0xAB87
inline constexpr uint32_t HELP_TOGGLE_THROTTLE_WINDOW = 43912;    // 0xAB88
inline constexpr uint32_t HELP_TOGGLE_COMPASS_WINDOW = 43913;     // 0xAB89
inline constexpr uint32_t HELP_TOGGLE_FUEL_WINDOW = 43914;        // 0xAB8A
inline constexpr uint32_t HELP_TOGGLE_COLLECTIVE_WINDOW = 43915;  // 0xAB8B

inline constexpr TooltipName TOOLTIP_NAMES[] = {
    {"TOGGLE_RADIO_WINDOW", HELP_TOGGLE_RADIO_WINDOW},
    {"TOGGLE_GPS_WINDOW", HELP_TOGGLE_GPS_WINDOW},
    {"TOGGLE_THROTTLE_WINDOW", HELP_TOGGLE_THROTTLE_WINDOW},
    {"TOGGLE_COMPASS_WINDOW", HELP_TOGGLE_COMPASS_WINDOW},
    {"TOGGLE_FUEL_WINDOW", HELP_TOGGLE_FUEL_WINDOW},
    {"TOGGLE_COLLECTIVE_WINDOW", HELP_TOGGLE_COLLECTIVE_WINDOW},
};
