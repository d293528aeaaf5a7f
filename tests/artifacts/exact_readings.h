// The analog gauges' formulas evaluated once in binary64 arithmetic, each
// operation rounded to nearest double as the readings are defined: what the
// compiled callbacks must return bit for bit, whatever x87 precision the host
// has left set.
#pragma once

namespace exact_readings {

double oil_temperature(double value);  // value / 65.015873 + 32
double oil_pressure(double value);     // value / 297.8909091
double airspeed_mph(double value);     // value * 1.151

}  // namespace exact_readings
