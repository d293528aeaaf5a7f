/*
 * Feeds hand-made sources to the two oil callbacks and checks their readings against the shared
 * table, their answer to NaN, and that they leave the source as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analog_expectations.h"
#include "oil_callbacks.h"

namespace {

using analog_expectations::kOilReadings;
using analog_expectations::kOilTolerance;
using analog_expectations::OilReading;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

class OilReadings : public ::testing::TestWithParam<OilReading> {};

double read(SourceCallback callback, double value) {
    ValueSource source{
        .token = 0, .host_word_a = 0, .host_word_b = 0, .value = value, .host_value = 0};
    return callback(&source);
}

// Each row checks both needles with one value: 6501.5873 / 65.015873 is 100, which reads as 132
// degrees, and 6501.5873 / 297.8909091 is about 21.825 of pressure.
TEST_P(OilReadings, TemperatureAndPressure) {
    const OilReading& r = GetParam();
    EXPECT_NEAR(read(oil_temperature_callback, r.value), r.temperature, kOilTolerance);
    EXPECT_NEAR(read(oil_pressure_callback, r.value), r.pressure, kOilTolerance);
}

INSTANTIATE_TEST_SUITE_P(Oil, OilReadings, ::testing::ValuesIn(kOilReadings),
                         [](const auto& info) { return std::string(info.param.name); });

// NaN fails every ordered comparison, so rearranging how the limits are tested can change this
// result.
TEST(OilCallbacks, NotANumberReadsAtTheLowEnd) {
    EXPECT_EQ(read(oil_temperature_callback, NaN), 40);
    EXPECT_EQ(read(oil_pressure_callback, NaN), 0);
}

TEST(OilCallbacks, ReadOnlyTheValueAndWriteNothing) {
    // The other fields are nonzero and differ from each other, so that a write to one of them, or
    // a reading taken from host_value, would show.
    ValueSource source{
        .token = 147, .host_word_a = 0xA, .host_word_b = 0xB, .value = 6501.5873, .host_value = 99};
    EXPECT_NEAR(oil_temperature_callback(&source), 132, 1e-9);
    EXPECT_EQ(source.token, 147u);
    EXPECT_EQ(source.host_word_a, 0xAu);
    EXPECT_EQ(source.host_word_b, 0xBu);
    EXPECT_EQ(source.value, 6501.5873);
    EXPECT_EQ(source.host_value, 99);
}

}  // namespace
