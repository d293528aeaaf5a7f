/*
 * Calls airspeed_mph_callback directly on a hand-made ValueSource and checks the result against
 * the shared speed table, the exact stop and NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "airspeed_callbacks.h"
#include "analog_expectations.h"

namespace {

using analog_expectations::kSpeeds;
using analog_expectations::kSpeedTolerance;
using analog_expectations::Speed;

class AirspeedReadings : public ::testing::TestWithParam<Speed> {};

double read(double knots) {
    ValueSource source{
        .token = 61, .host_word_a = 0, .host_word_b = 0, .value = knots, .host_value = 0};
    return airspeed_mph_callback(&source);
}

// For example, 139 * 1.151 is 159.989 and passes as it is, while 139.01 * 1.151 is 160.00051 and
// must read 160.
TEST_P(AirspeedReadings, MilesPerHour) {
    EXPECT_NEAR(read(GetParam().knots), GetParam().mph, kSpeedTolerance);
}

INSTANTIATE_TEST_SUITE_P(Airspeed, AirspeedReadings, ::testing::ValuesIn(kSpeeds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AirspeedCallback, AReadingOfExactlyTheStopIsTheStop) {
    // 160 / 1.151 rounds to a double whose product lands on 160 itself or
    // just beside it; either way the needle shows 160.
    EXPECT_EQ(read(160 / 1.151), 160);
}

// NaN equals nothing, itself included, so only isnan can check it.
TEST(AirspeedCallback, NotANumberPassesThrough) {
    EXPECT_TRUE(std::isnan(read(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
