#include "exact_readings.h"

// Compiled with SSE2 scalar arithmetic (see CMakeLists.txt): every operation
// below rounds once, to binary64, with its full range of denormals. x87
// arithmetic would round twice, so it could not tell a wrong reading from a
// right one.
#if !defined(__SSE2_MATH__)
#error "exact_readings.cpp must be compiled with -msse2 -mfpmath=sse"
#endif

namespace exact_readings {

double oil_temperature(double value) {
    return value / 65.015873 + 32;
}

double oil_pressure(double value) {
    return value / 297.8909091;
}

double airspeed_mph(double value) {
    return value * 1.151;
}

}  // namespace exact_readings
