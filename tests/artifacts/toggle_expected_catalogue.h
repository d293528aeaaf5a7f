// What the simulator must find in Sarvek_Instr.gau, written down here on its
// own: the artifact tests compare the built bytes against this table, so it
// shares nothing with the module's sources.
#pragma once

#include <array>
#include <cstdint>

#include "toggle_expectations.h"

namespace toggle_expected {

// The host events that the fixed-event gauges' rectangles name.
using toggle_expectations::kEvAtc;
using toggle_expectations::kEvKneeboard;
using toggle_expectations::kEvMap;

// Which function a gauge's records name: none (the host sends the child
// rectangle's event itself), the plain click function, or a seat variant.
enum class Kind { fixed_event, plain, seat_down, seat_up };

// Where a face may hold pure black (0, 0, 0), which the simulator leaves
// undrawn so that the panel shows through.
enum class Black {
    corners_only,  // the four corner pixels and nothing else
    corners_not,   // the corners are drawn (nothing said about the rest)
    nowhere,       // no pure black pixel at all
    everywhere,    // an invisible button
};

struct Face {
    int32_t width;
    int32_t height;
    uint32_t bits_per_pixel;
    Black black;
};

inline constexpr Face kFramed{19, 19, 8, Black::corners_only};
inline constexpr Face kCross{19, 19, 8, Black::corners_not};
inline constexpr Face kAllBlack{19, 19, 8, Black::everywhere};
inline constexpr Face kTrueColourTick{19, 19, 24, Black::nowhere};
inline constexpr Face kSmallRosette{12, 12, 8, Black::nowhere};

struct Gauge {
    const char* name;
    Kind kind;
    uint32_t bitmap;    // resource_id as built
    Face face;          // of that bitmap
    uint32_t help_id;   // of the parent rectangle as built; 0 for no tooltip
    uint32_t event_id;  // of the child rectangle; fixed-event gauges only
};

// In the order in which Linkage lists the headers.
inline constexpr std::array<Gauge, 24> kCatalogue = {{
    {"ATC_Toggle", Kind::fixed_event, 60, kFramed, 43924, kEvAtc},
    {"Kneeboard_Toggle", Kind::fixed_event, 40, kTrueColourTick, 43923, kEvKneeboard},
    {"Map_Toggle", Kind::fixed_event, 50, kSmallRosette, 43919, kEvMap},
    {"ADF_Indicator_Toggle", Kind::plain, 100, kFramed, 0, 0},
    {"Autopilot_Toggle", Kind::plain, 110, kFramed, 0, 0},
    {"Close_Subpanel", Kind::plain, 120, kCross, 0, 0},
    {"Compass_Toggle", Kind::plain, 130, kFramed, 43913, 0},
    {"Electricity_Toggle", Kind::plain, 140, kFramed, 0, 0},
    {"Fuel_Zoom", Kind::plain, 150, kFramed, 43914, 0},
    {"GPS_Toggle", Kind::plain, 160, kFramed, 43911, 0},
    {"IFR_Panel_Toggle", Kind::plain, 170, kFramed, 0, 0},
    {"Invisible_Toggle", Kind::plain, 180, kAllBlack, 0, 0},
    {"Left_Taxi_Toggle", Kind::plain, 190, kFramed, 0, 0},
    {"Nav_Instruments_Toggle", Kind::plain, 200, kFramed, 0, 0},
    {"Overhead_Toggle", Kind::plain, 210, kFramed, 43925, 0},
    {"Radios_Toggle", Kind::plain, 220, kFramed, 43910, 0},
    {"Right_Taxi_Toggle", Kind::plain, 230, kFramed, 0, 0},
    {"Seat_Down_Toggle", Kind::seat_down, 240, kFramed, 0, 0},
    {"Seat_Up_Toggle", Kind::seat_up, 250, kFramed, 0, 0},
    {"Throttle_Toggle", Kind::plain, 260, kFramed, 43912, 0},
    {"Landing_View_Toggle", Kind::plain, 270, kFramed, 0, 0},
    {"VFR_Panel_Toggle", Kind::plain, 280, kFramed, 0, 0},
    {"VOR_Indicator_Toggle", Kind::plain, 290, kFramed, 0, 0},
    {"Show_Yoke", Kind::plain, 300, kFramed, 0, 0},
}};

// The bitmaps a parameter string can choose: every multiple of 10 from 100
// to 300, which are exactly the faces of the 21 parameterised gauges.
inline constexpr uint32_t kFirstChoosableBitmap = 100;
inline constexpr uint32_t kLastChoosableBitmap = 300;
inline constexpr uint32_t kChoosableBitmapStep = 10;

}  // namespace toggle_expected
