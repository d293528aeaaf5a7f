// What the analog gauges must do, written once for the unit tests of their
// code and for the artifact tests of the built modules. Nothing here comes
// from the modules' own declarations.
#pragma once

#include <limits>
#include <ostream>

namespace analog_expectations {

// The host service slots that the classic routines call.
enum Slot {
    QUERY = 24,
    INSTALL = 25,
    INITIALIZE = 26,
    UPDATE = 27,
    GENERATE = 28,
    DRAW = 29,
    KILL = 31,
    INSTALL_RECTS = 32,
    REGISTER_RECTS = 33,
    UNREGISTER_RECTS = 34,
};

// One host value fed to both oil needles, and what each must read.
struct OilReading {
    const char* name;
    double value;
    double temperature;
    double pressure;
};

// Values chosen so that the decimal constants 65.015873 and 297.8909091, and
// not the exact quotients 16384/252 and 16384/55, give the readings.
inline const OilReading kOilReadings[] = {
    {"Zero", 0, 40, 0},
    {"TemperatureMidScale", 6501.5873, 132, 21.8253968194},
    {"TemperatureQuarter", 4096, 95.0000000154, 13.7499999996},
    {"PressureFiftyFive", 16384, 200, 54.9999999983},
    {"TemperatureTopByTheDecimalConstant", 10922.666664, 200, 36.6666666566},
    {"PressureFortyByTheDecimalConstant", 11915.636364, 200, 40},
    {"Negative", -500, 40, 0},
    {"Huge", 1e300, 200, 80},
    {"MinusInfinity", -std::numeric_limits<double>::infinity(), 40, 0},
};
inline constexpr double kOilTolerance = 1e-9;

inline void PrintTo(const OilReading& r, std::ostream* out) {
    *out << r.name;
}

// An airspeed in knots and the miles per hour the needle must read: 1.151
// as written, so 100 knots is 115.1, not the exact 115.0779.
struct Speed {
    const char* name;
    double knots;
    double mph;
};

inline const Speed kSpeeds[] = {
    {"Standstill", 0, 0},
    {"Hundred", 100, 115.1},
    {"JustBelowTheStop", 139, 159.989},
    {"JustAboveTheStop", 139.01, 160},
    {"AtTheStop", 140, 160},
    {"FarAbove", 1e9, 160},
    {"NegativePassesThrough", -20, -23.02},
};
inline constexpr double kSpeedTolerance = 1e-9;

inline void PrintTo(const Speed& s, std::ostream* out) {
    *out << s.name;
}

}  // namespace analog_expectations
