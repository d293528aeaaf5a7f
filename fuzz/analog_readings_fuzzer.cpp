// The analog modules' source callbacks, run through the built .gau files with
// every 8-byte group of the input as the host's value, under the x87 control
// words of Windows (0x27f) and Linux (0x37f). Each reading must be the
// documented one bit for bit: the formula in binary64, then the clamps (the
// oil needles hold not-a-number at their low end, the airspeed needle passes
// it through and stops only at 160), and the control word must be left as
// it was.
#include <bit>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "exact_readings.h"
#include "fuzz_check.h"
#include "runtime/needle_driver.h"
#include "x87_control_word.h"

namespace {

using fuzz::check;

double held_on(double r, double low, double high) {
    if (r < low || r != r) return low;
    if (r > high) return high;
    return r;
}

double expected_temperature(double value) {
    return held_on(exact_readings::oil_temperature(value), 40, 200);
}
double expected_pressure(double value) {
    return held_on(exact_readings::oil_pressure(value), 0, 80);
}
double expected_airspeed(double value) {
    const double r = exact_readings::airspeed_mph(value);
    return r >= 160 ? 160 : r;
}

struct Needle {
    const char* name;
    const host::ElementRecord* record;
    double (*expected)(double);
};

void check_reading(const Needle& needle, double value, uint16_t control_word) {
    const uint16_t saved = x87::control_word();
    x87::set_control_word(control_word);
    const auto reading = host::read_needle(*needle.record, value);
    const uint16_t after = x87::control_word();
    x87::set_control_word(saved);

    std::ostringstream where;
    where << needle.name << " of " << std::hexfloat << value << " under control word 0x" << std::hex
          << control_word;
    check(reading.ok(), where.str() + ": " + reading.error().text());
    const double expected = needle.expected(value);
    std::ostringstream got;
    got << std::hexfloat << *reading << " instead of " << expected;
    check(std::bit_cast<uint64_t>(*reading) == std::bit_cast<uint64_t>(expected),
          where.str() + ": " + got.str());
    check(after == control_word, where.str() + ": the callback changed the control word");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::BuiltModule oil = fuzz::load_built("Tavelin_Oil");
    static const fuzz::BuiltModule airspeed = fuzz::load_built("Tavelin_Airspeed_MPH");
    static const auto& oil_needles = oil.records.gauges.at(0).elements.at(0).children;
    static const auto& airspeed_needles = airspeed.records.gauges.at(0).elements.at(0).children;
    static const Needle needles[] = {
        {"oil_temperature_callback", &oil_needles.at(0), expected_temperature},
        {"oil_pressure_callback", &oil_needles.at(1), expected_pressure},
        {"airspeed_mph_callback", &airspeed_needles.at(0), expected_airspeed},
    };
    for (size_t i = 0; i + 8 <= size; i += 8) {
        double value;
        std::memcpy(&value, data + i, 8);
        for (const Needle& needle : needles) {
            for (uint16_t control_word : {x87::kDoublePrecision, x87::kExtendedPrecision}) {
                check_reading(needle, value, control_word);
            }
        }
    }
    return 0;
}
