#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "airspeed_callbacks.h"

namespace {

struct Speed {
    const char* name;
    double knots;
    double mph;
};

// 1.151 as written: 100 knots is 115.1, not the exact 115.0779.
const Speed kSpeeds[] = {
    {"Standstill", 0, 0},
    {"Hundred", 100, 115.1},
    {"JustBelowTheStop", 139, 159.989},
    {"JustAboveTheStop", 139.01, 160},
    {"AtTheStop", 140, 160},
    {"FarAbove", 1e9, 160},
    {"NegativePassesThrough", -20, -23.02},
};

void PrintTo(const Speed& s, std::ostream* os) {
    *os << s.name;
}

class AirspeedReadings : public ::testing::TestWithParam<Speed> {};

double read(double knots) {
    ValueSource source{
        .token = 61, .host_word_a = 0, .host_word_b = 0, .value = knots, .host_value = 0};
    return airspeed_mph_callback(&source);
}

TEST_P(AirspeedReadings, MilesPerHour) {
    EXPECT_NEAR(read(GetParam().knots), GetParam().mph, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Airspeed, AirspeedReadings, ::testing::ValuesIn(kSpeeds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AirspeedCallback, AReadingOfExactlyTheStopIsTheStop) {
    // 160 / 1.151 rounds to a double whose product lands on 160 itself or
    // just beside it; either way the needle shows 160.
    EXPECT_EQ(read(160 / 1.151), 160);
}

TEST(AirspeedCallback, NotANumberPassesThrough) {
    EXPECT_TRUE(std::isnan(read(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
