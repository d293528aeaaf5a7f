/*
 * Picks a dial's unit text from the token, and for airspeed also from the slope.
 */
#include "vocabulary/dial_units.h"

#include <cmath>

#include "vocabulary/value_tokens.h"

namespace host::vocabulary {

std::string_view dial_unit(uint32_t token, double reading_per_value) {
    if (token == kTokenAirspeed) {
        // The tolerance admits rounded slopes: 1.15 gives mph, 1.85 km/h, and 1.0 falls through to
        // knots.
        if (std::abs(reading_per_value - 1.151) < 0.01) return "mph";
        if (std::abs(reading_per_value - 1.852) < 0.01) return "km/h";
        return "knots";
    }
    if (token == kTokenOilTemperature) return "°F";
    if (token == kTokenOilPressure) return "psi";
    return "";
}

}  // namespace host::vocabulary
