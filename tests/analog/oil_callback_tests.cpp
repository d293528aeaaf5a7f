#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "oil_callbacks.h"

namespace {

struct Reading {
    const char* name;
    double value;
    double temperature;
    double pressure;
};

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double HUGE_VALUE = 1e300;

// Values chosen so that the decimal constants 65.015873 and 297.8909091, and
// not the exact quotients 16384/252 and 16384/55, give the readings.
const Reading kReadings[] = {
    {"Zero", 0, 40, 0},
    {"TemperatureMidScale", 6501.5873, 132, 21.8253},
    {"TemperatureQuarter", 4096, 95.00000002, 13.75},
    {"PressureMidScale", 16384, 200, 55},
    {"TemperatureTopByTheDecimalConstant", 10922.666664, 200, 36.6667},
    {"PressureFortyByTheDecimalConstant", 11915.636364, 200, 40},
    {"Negative", -500, 40, 0},
    {"Huge", HUGE_VALUE, 200, 80},
    {"MinusInfinity", -std::numeric_limits<double>::infinity(), 40, 0},
};

void PrintTo(const Reading& r, std::ostream* os) {
    *os << r.name;
}

class OilReadings : public ::testing::TestWithParam<Reading> {};

double read(SourceCallback callback, double value) {
    ValueSource source{
        .token = 0, .host_word_a = 0, .host_word_b = 0, .value = value, .host_value = 0};
    return callback(&source);
}

TEST_P(OilReadings, TemperatureAndPressure) {
    const Reading& r = GetParam();
    EXPECT_NEAR(read(oil_temperature_callback, r.value), r.temperature, 1e-7);
    EXPECT_NEAR(read(oil_pressure_callback, r.value), r.pressure, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Oil, OilReadings, ::testing::ValuesIn(kReadings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OilCallbacks, DecimalConstantsAreUsedAsWritten) {
    // 10922.666664 / 65.015873 is 168 to the last bit or so; the exact
    // quotient would read 4e-8 short of the top of the scale.
    EXPECT_NEAR(read(oil_temperature_callback, 10922.666664), 200, 1e-11);
    EXPECT_NEAR(read(oil_pressure_callback, 11915.636364), 40, 1e-11);
    EXPECT_NEAR(read(oil_pressure_callback, 16384), 55, 1e-8);
}

TEST(OilCallbacks, NotANumberReadsAtTheLowEnd) {
    EXPECT_EQ(read(oil_temperature_callback, NaN), 40);
    EXPECT_EQ(read(oil_pressure_callback, NaN), 0);
}

TEST(OilCallbacks, ReadOnlyTheValueAndWriteNothing) {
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
