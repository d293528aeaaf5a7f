#include "airspeed_callbacks.h"

#include "airspeed_dial.h"

namespace {

// Miles per hour in one knot, rounded to three decimals and used as written.
constexpr double MPH_PER_KNOT = 1.151;

}  // namespace

// Built with SSE2 scalar arithmetic (analog/CMakeLists.txt): each operation
// rounds once to binary64, denormal results included, whatever x87 control
// word the host has left set, and that word is not touched.
double GAUGE_CALL airspeed_mph_callback(ValueSource* source) {
    const double r = source->value * MPH_PER_KNOT;
    if (r >= airspeed_dial::SPEED_MAX) return airspeed_dial::SPEED_MAX;
    return r;
}
