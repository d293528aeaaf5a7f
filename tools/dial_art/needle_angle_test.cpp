/*
 * Checks NeedleScale on the real dial tables and on small invented ones. The parameterised tests
 * run for each entry of kScales and hold whatever the exact figures are; the plain tests pin
 * particular angles, spans and behaviour at and beyond a table's ends.
 */
#include "needle_angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "../../analog/airspeed/airspeed_dial.h"
#include "../../analog/oil/oil_dial.h"

namespace {

struct DialScale {
    const char* name;
    NeedlePlacement needle;
    std::span<const ScalePoint> points;
};

const DialScale kScales[] = {
    {"OilTemperature", oil_dial::TEMPERATURE_NEEDLE, oil_dial::TEMPERATURE_SCALE},
    {"OilPressure", oil_dial::PRESSURE_NEEDLE, oil_dial::PRESSURE_SCALE},
    {"Airspeed", airspeed_dial::NEEDLE, airspeed_dial::SCALE},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in DialScale's namespace;
// failures then show the dial's name.
void PrintTo(const DialScale& dial, std::ostream* out) {
    *out << dial.name;
}

class EveryScale : public testing::TestWithParam<DialScale> {};

// At each calibration value the needle must point straight at its point.
TEST_P(EveryScale, PointsAtEachCalibrationPoint) {
    const DialScale& dial = GetParam();
    const NeedleScale scale(dial.needle, dial.points);
    for (const ScalePoint& point : dial.points) {
        const double expected = host::direction_to({dial.needle.position_x, dial.needle.position_y},
                                                   {point.x, point.y});
        // angle_at is unwrapped and may pass 360, so fmod folds it into one turn before comparing.
        EXPECT_NEAR(std::fmod(scale.angle_at(point.value), 360), expected, 1e-9)
            << "at " << point.value;
    }
}

TEST_P(EveryScale, TurnsClockwiseFromFirstToLastPoint) {
    const DialScale& dial = GetParam();
    const NeedleScale scale(dial.needle, dial.points);
    // First and last follow the table's order, not rising values: the temperature needle stands
    // further clockwise at 40 than at 200, so the steps may run downwards.
    const double first = dial.points.front().value;
    const double last = dial.points.back().value;
    double previous = scale.angle_at(first);
    for (int step = 1; step <= 100; ++step) {
        const double angle = scale.angle_at(first + (last - first) * step / 100);
        // Strictly greater, so a flat stretch between calibration points fails as well as a
        // backward turn.
        EXPECT_GT(angle, previous) << "step " << step;
        previous = angle;
    }
}

// The dial's name becomes part of the test's name, so it must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Dials, EveryScale, testing::ValuesIn(kScales),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NeedleScale, OilTemperatureFortyPointsAtItsPoint) {
    const NeedleScale scale(oil_dial::TEMPERATURE_NEEDLE, oil_dial::TEMPERATURE_SCALE);
    // Written out rather than read from oil_dial, so that a change to the records shows up here.
    EXPECT_DOUBLE_EQ(scale.angle_at(40), host::direction_to({151, 40}, {85, 115}));
}

TEST(NeedleScale, SpansMatchTheDials) {
    const NeedleScale temperature(oil_dial::TEMPERATURE_NEEDLE, oil_dial::TEMPERATURE_SCALE);
    const NeedleScale pressure(oil_dial::PRESSURE_NEEDLE, oil_dial::PRESSURE_SCALE);
    const NeedleScale airspeed(airspeed_dial::NEEDLE, airspeed_dial::SCALE);
    // 40 comes first because temperature falls as this needle turns clockwise; the other dials
    // rise.
    EXPECT_NEAR(temperature.angle_at(40) - temperature.angle_at(200), 77.8, 0.05);
    EXPECT_NEAR(pressure.angle_at(80) - pressure.angle_at(0), 69.0, 0.05);
    EXPECT_NEAR(airspeed.angle_at(40) - airspeed.angle_at(0), 34.8, 0.05);
    // Both ends point the same way, so without unwrapping the difference would be 0.
    EXPECT_DOUBLE_EQ(airspeed.angle_at(160) - airspeed.angle_at(0), 360);
}

TEST(NeedleScale, InterpolatesLinearlyInAngleAndHoldsAtTheEnds) {
    const NeedleScale airspeed(airspeed_dial::NEEDLE, airspeed_dial::SCALE);
    EXPECT_DOUBLE_EQ(airspeed.angle_at(50), (airspeed.angle_at(40) + airspeed.angle_at(60)) / 2);
    EXPECT_DOUBLE_EQ(airspeed.angle_at(-10), airspeed.angle_at(0));
    EXPECT_DOUBLE_EQ(airspeed.angle_at(170), airspeed.angle_at(160));

    const NeedleScale temperature(oil_dial::TEMPERATURE_NEEDLE, oil_dial::TEMPERATURE_SCALE);
    // 140 is halfway from 100 to 180, so its angle must be halfway too, however uneven the scale.
    EXPECT_DOUBLE_EQ(temperature.angle_at(140),
                     (temperature.angle_at(100) + temperature.angle_at(180)) / 2);
    EXPECT_DOUBLE_EQ(temperature.angle_at(20), temperature.angle_at(40));
    EXPECT_DOUBLE_EQ(temperature.angle_at(250), temperature.angle_at(200));
}

// The art follows the host's rules for every table it could be given: one
// point holds the needle there, values that turn back are placed in the
// first span that encloses them, and only a table without points is refused.
TEST(NeedleScale, FollowsTheHostsRulesForOddTables) {
    const NeedlePlacement needle = {0, 0, 0, 0};
    // Y grows downwards, so this point is straight above the needle, at 0 degrees.
    const ScalePoint one[] = {{0, -10, 5}};
    EXPECT_DOUBLE_EQ(NeedleScale(needle, one).angle_at(-100), 0);
    EXPECT_DOUBLE_EQ(NeedleScale(needle, one).angle_at(100), 0);
    // The points lie at 0, 90 and 180 degrees, while their values go 0, 20, 10.
    const ScalePoint zigzag[] = {{0, -10, 0}, {10, 0, 20}, {0, 10, 10}};
    const NeedleScale turning_back(needle, zigzag);
    // 15 / 20 of the first 90 degrees is 67.5; the second span, from 20 back to 10, would give
    // 135.
    EXPECT_DOUBLE_EQ(turning_back.angle_at(15), 67.5) << "in the first span, 0 to 20";
    EXPECT_DOUBLE_EQ(turning_back.angle_at(20), 90);
    EXPECT_THROW(NeedleScale(needle, std::span<const ScalePoint>()), std::invalid_argument);
}

}  // namespace
