// The analog callbacks of the built modules return the exact binary64 result
// of their formulas, denormal results included, under each x87 control word
// a host may leave set, and leave that control word as they found it.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <sstream>

#include "built_module.h"
#include "exact_readings.h"
#include "runtime/module_call.h"
#include "runtime/needle_driver.h"
#include "x87_control_word.h"

namespace {

using host::StackSkew;

enum class Needle { oil_temperature, oil_pressure, airspeed };

// Values whose readings x87 arithmetic rounds twice, landing one unit in the
// last place off: at 64-bit precision for normal results; at 53-bit
// precision for denormal ones, whose exponent x87 keeps wider than binary64
// does. At 24-bit precision nearly every reading is wrong.
struct HardValue {
    const char* name;
    Needle needle;
    double value;
};

const HardValue kHardValues[] = {
    {"TemperatureNearTheTop", Needle::oil_temperature, 0x1.4c7f209a972c6p+13},
    {"TemperatureNearTheTopAgain", Needle::oil_temperature, 0x1.505a83a2139b7p+13},
    {"TemperatureMidScale", Needle::oil_temperature, 6501.5873},
    {"PressureMidScale", Needle::oil_pressure, 0x1.4e8bf00106f62p+13},
    {"PressureLowerHalf", Needle::oil_pressure, 0x1.16cbadc92b372p+13},
    {"PressureDenormal", Needle::oil_pressure, 0x1.9946312f1029ap-1020},
    {"PressureDenormalAgain", Needle::oil_pressure, 0x1.64aa7d94187c3p-1020},
    {"AirspeedSlow", Needle::airspeed, 0x1.cb613e5103ee3p+3},
    {"AirspeedNearTheStop", Needle::airspeed, 0x1.1131148b8f3e3p+7},
    {"AirspeedDenormal", Needle::airspeed, 0x0.b6184493c560ap-1022},
    {"AirspeedNegativeDenormal", Needle::airspeed, -0x0.b6184493c560ap-1022},
    {"AirspeedHundredKnots", Needle::airspeed, 100},
};

void PrintTo(const HardValue& v, std::ostream* out) {
    *out << v.name;
}

const uint16_t kControlWords[] = {x87::kDoublePrecision, x87::kExtendedPrecision,
                                  x87::kSinglePrecision};

std::string hex_float(double d) {
    std::ostringstream out;
    out << std::hexfloat << d;
    return out.str();
}

class ExactReadings : public ::testing::TestWithParam<HardValue> {
  protected:
    void SetUp() override {
        const bool oil = GetParam().needle != Needle::airspeed;
        module = artifacts::load_built(oil ? "Tavelin_Oil" : "Tavelin_Airspeed_MPH");
        ASSERT_TRUE(module);
        const auto& needles = module->records.gauges.at(0).elements.at(0).children;
        needle = &needles.at(GetParam().needle == Needle::oil_pressure ? 1 : 0);
    }

    double expected() const {
        switch (GetParam().needle) {
            case Needle::oil_temperature:
                return exact_readings::oil_temperature(GetParam().value);
            case Needle::oil_pressure:
                return exact_readings::oil_pressure(GetParam().value);
            case Needle::airspeed:
                return exact_readings::airspeed_mph(GetParam().value);
        }
        return 0;
    }

    std::optional<artifacts::BuiltModule> module;
    const host::ElementRecord* needle = nullptr;
};

TEST_P(ExactReadings, BitForBitUnderEveryControlWord) {
    const double exact = expected();
    for (uint16_t control_word : kControlWords) {
        for (StackSkew skew : {StackSkew::aligned, StackSkew::by4, StackSkew::by12}) {
            std::ostringstream where;
            where << "control word 0x" << std::hex << control_word << ", stack off by " << std::dec
                  << uint32_t(skew);
            SCOPED_TRACE(where.str());
            const uint16_t saved = x87::control_word();
            x87::set_control_word(control_word);
            const auto reading = host::read_needle(*needle, GetParam().value, skew);
            const uint16_t after = x87::control_word();
            x87::set_control_word(saved);

            ASSERT_TRUE(reading) << reading.error().text();
            EXPECT_EQ(std::bit_cast<uint64_t>(*reading), std::bit_cast<uint64_t>(exact))
                << hex_float(*reading) << " instead of " << hex_float(exact);
            EXPECT_EQ(after, control_word) << "the callback changed the control word";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HardToRound, ExactReadings, ::testing::ValuesIn(kHardValues),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
