#include "oil_callbacks.h"

#include "oil_dial.h"

namespace {

// The host's value units per degree and per scale unit, as decimal constants
// used exactly as written (they approximate 16384/252 and 16384/55).
constexpr double TEMPERATURE_UNITS_PER_DEGREE = 65.015873;
constexpr double FAHRENHEIT_OFFSET = 32;
constexpr double PRESSURE_UNITS_PER_SCALE_UNIT = 297.8909091;

// Holds r on [low, high]; a reading that is not a number sits at low.
double clamp_to_scale(double r, double low, double high) {
    if (r < low || __builtin_isnan(r)) return low;
    if (r > high) return high;
    return r;
}

}  // namespace

// Built with SSE2 scalar arithmetic (analog/CMakeLists.txt): each operation
// rounds once to binary64, denormal results included, whatever x87 control
// word the host has left set, and that word is not touched.
double GAUGE_CALL oil_temperature_callback(ValueSource* source) {
    const double r = source->value / TEMPERATURE_UNITS_PER_DEGREE + FAHRENHEIT_OFFSET;
    return clamp_to_scale(r, oil_dial::TEMPERATURE_MIN, oil_dial::TEMPERATURE_MAX);
}

double GAUGE_CALL oil_pressure_callback(ValueSource* source) {
    const double r = source->value / PRESSURE_UNITS_PER_SCALE_UNIT;
    return clamp_to_scale(r, oil_dial::PRESSURE_MIN, oil_dial::PRESSURE_MAX);
}
