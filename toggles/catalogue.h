// The 24 gauges of the module, in the order in which Linkage lists them. Every
// gauge's records are made from its row when the module is built.
#pragma once

#include <cstddef>
#include <cstdint>

#include "command_names.h"
#include "toggle_events.h"

enum ToggleKind : uint32_t {
    TOGGLE_FIXED_EVENT,    // the host sends the child rectangle's event itself; no module code runs
    TOGGLE_PARAMETERISED,  // runs its parameter string at service code 2 and on each click
    TOGGLE_SEAT_DOWN,      // parameterised; a click without parameters also lowers the seat
    TOGGLE_SEAT_UP,        // parameterised; a click without parameters also raises the seat
};

inline constexpr uint32_t NO_EVENT = 0;

struct ToggleGaugeRow {
    const char* name;  // what panel configuration entries name the gauge by
    ToggleKind kind;
    uint32_t bitmap;    // default bitmap resource
    uint32_t help_id;   // default tooltip, NO_TOOLTIP for none
    uint32_t event_id;  // fixed-event gauges only, NO_EVENT elsewhere
};

inline constexpr ToggleGaugeRow CATALOGUE[] = {
    {"ATC_Toggle", TOGGLE_FIXED_EVENT, 60, 43924 /* 0xAB94 */, EV_ATC},
    {"Kneeboard_Toggle", TOGGLE_FIXED_EVENT, 40, 43923 /* 0xAB93 */, EV_KNEEBOARD},
    {"Map_Toggle", TOGGLE_FIXED_EVENT, 50, 43919 /* 0xAB8F */, EV_MAP},
    {"ADF_Indicator_Toggle", TOGGLE_PARAMETERISED, 100, NO_TOOLTIP, NO_EVENT},
    {"Autopilot_Toggle", TOGGLE_PARAMETERISED, 110, NO_TOOLTIP, NO_EVENT},
    {"Close_Subpanel", TOGGLE_PARAMETERISED, 120, NO_TOOLTIP, NO_EVENT},
    {"Compass_Toggle", TOGGLE_PARAMETERISED, 130, HELP_TOGGLE_COMPASS_WINDOW, NO_EVENT},
    {"Electricity_Toggle", TOGGLE_PARAMETERISED, 140, NO_TOOLTIP, NO_EVENT},
    {"Fuel_Zoom", TOGGLE_PARAMETERISED, 150, HELP_TOGGLE_FUEL_WINDOW, NO_EVENT},
    {"GPS_Toggle", TOGGLE_PARAMETERISED, 160, HELP_TOGGLE_GPS_WINDOW, NO_EVENT},
    {"IFR_Panel_Toggle", TOGGLE_PARAMETERISED, 170, NO_TOOLTIP, NO_EVENT},
    {"Invisible_Toggle", TOGGLE_PARAMETERISED, 180, NO_TOOLTIP, NO_EVENT},
    {"Left_Taxi_Toggle", TOGGLE_PARAMETERISED, 190, NO_TOOLTIP, NO_EVENT},
    {"Nav_Instruments_Toggle", TOGGLE_PARAMETERISED, 200, NO_TOOLTIP, NO_EVENT},
    {"Overhead_Toggle", TOGGLE_PARAMETERISED, 210, 43925 /* 0xAB95 */, NO_EVENT},
    {"Radios_Toggle", TOGGLE_PARAMETERISED, 220, HELP_TOGGLE_RADIO_WINDOW, NO_EVENT},
    {"Right_Taxi_Toggle", TOGGLE_PARAMETERISED, 230, NO_TOOLTIP, NO_EVENT},
    {"Seat_Down_Toggle", TOGGLE_SEAT_DOWN, 240, NO_TOOLTIP, NO_EVENT},
    {"Seat_Up_Toggle", TOGGLE_SEAT_UP, 250, NO_TOOLTIP, NO_EVENT},
    {"Throttle_Toggle", TOGGLE_PARAMETERISED, 260, HELP_TOGGLE_THROTTLE_WINDOW, NO_EVENT},
    {"Landing_View_Toggle", TOGGLE_PARAMETERISED, 270, NO_TOOLTIP, NO_EVENT},
    {"VFR_Panel_Toggle", TOGGLE_PARAMETERISED, 280, NO_TOOLTIP, NO_EVENT},
    {"VOR_Indicator_Toggle", TOGGLE_PARAMETERISED, 290, NO_TOOLTIP, NO_EVENT},
    {"Show_Yoke", TOGGLE_PARAMETERISED, 300, NO_TOOLTIP, NO_EVENT},
};

inline constexpr size_t GAUGE_COUNT = sizeof(CATALOGUE) / sizeof(CATALOGUE[0]);
