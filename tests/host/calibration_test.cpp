// Needle directions through calibration tables: screen-space angles, the
// clockwise unwrapping of a table, and readings placed between its points,
// for a table whose values fall (oil temperature), one whose values rise
// (oil pressure) and one that spans a full turn (airspeed).
#include "records/calibration.h"

#include <gtest/gtest.h>

#include <cmath>

namespace host {
namespace {

// One array type holds all three numbers of a point, so x and y arrive as doubles and are cut to
// whole numbers here. Coordinates in the tables must therefore be integers.
std::vector<CalibrationPointRecord> table(std::initializer_list<std::array<double, 3>> points) {
    std::vector<CalibrationPointRecord> records;
    for (const auto& p : points)
        records.push_back({.x = int32_t(p[0]), .y = int32_t(p[1]), .value = p[2]});
    return records;
}

// Temperature falls along its table: 200 lower right, 40 lower left.
const Point kOilTemperaturePivot{151, 40};
// Seen from the pivot, the first point lies at about 143.6 degrees and the last at 221.3. The
// values fall while the directions still grow, so order along the table, not order of value,
// decides the turn.
const auto kOilTemperature =
    table({{210, 120, 200}, {165, 130, 180}, {100, 120, 100}, {85, 115, 40}});
const Point kOilPressurePivot{151, 267};
// The points lie at about 322.8, 356.5 and 31.8 degrees. Unwrapped, the last becomes 391.8, which
// keeps the sweep clockwise across straight up.
const auto kOilPressure = table({{85, 180, 0}, {145, 170, 40}, {205, 180, 80}});
const Point kAirspeedPivot{151, 151};
// The first and last points are the same place, about 358.9 degrees, but carry the values 0 and
// 160. Only the unwrapped directions tell them apart.
const auto kAirspeed = table({{148, 0, 0},
                              {235, 25, 40},
                              {298, 120, 60},
                              {265, 249, 80},
                              {123, 299, 100},
                              {3, 185, 120},
                              {60, 30, 140},
                              {148, 0, 160}});

struct DirectionCase {
    const char* name;
    Point point;
    // Clockwise from straight up. For "JustLeftOfUp" the point is 1 to the left and 10 above, so
    // the angle is 360 minus atan(1/10), or 5.71 degrees, giving 354.29.
    double degrees;
};

class DirectionToTest : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(DirectionToTest, CountsClockwiseFromStraightUpWithYDown) {
    EXPECT_NEAR(direction_to({10, 10}, GetParam().point), GetParam().degrees, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Compass, DirectionToTest,
                         ::testing::Values(DirectionCase{"Up", {10, 0}, 0},
                                           DirectionCase{"UpperRight", {20, 0}, 45},
                                           DirectionCase{"Right", {20, 10}, 90},
                                           DirectionCase{"LowerRight", {20, 20}, 135},
                                           DirectionCase{"Down", {10, 20}, 180},
                                           DirectionCase{"Left", {0, 10}, 270},
                                           DirectionCase{"JustLeftOfUp", {9, 0}, 354.2894068625}),
                         [](const auto& info) { return std::string(info.param.name); });

// Positions come from module data: any two 32-bit numbers, whose
// difference need not fit 32 bits.
TEST(DirectionTo, HoldsAcrossTheWholeRangeOfPositions) {
    constexpr int32_t kLow = INT32_MIN, kHigh = INT32_MAX;
    // In 32 bits kLow minus kHigh would wrap to 1, a point just to the right, and the answer would
    // be 90 instead of 270.
    EXPECT_NEAR(direction_to({kHigh, 0}, {kLow, 0}), 270, 1e-9);
    // A wrapped difference would be -1 here, which is upwards, and give 0 instead of 180.
    EXPECT_NEAR(direction_to({0, kLow}, {0, kHigh}), 180, 1e-9);
    // Both differences overflow 32 bits at once. Wrapped, they would be -1 across and 1 down, and
    // the direction would come out as 225.
    EXPECT_NEAR(direction_to({kLow, kHigh}, {kHigh, kLow}), 45, 1e-9);
}

TEST(CalibrationDirections, RunClockwiseWithoutWrapping) {
    std::vector<double> temperature = calibration_directions(kOilTemperature, kOilTemperaturePivot);
    EXPECT_GT(temperature.front(), 90.0) << "200 lies lower right";
    EXPECT_LT(temperature.front(), 180.0);
    EXPECT_GT(temperature.back(), 180.0) << "40 lies lower left";
    EXPECT_LT(temperature.back(), 270.0);
    // The sweep is the sum of the two angles from straight down, about 36.4 on the right and 41.3
    // on the left.
    EXPECT_NEAR(temperature.back() - temperature.front(), 77.8, 0.05);
    std::vector<double> pressure = calibration_directions(kOilPressure, kOilPressurePivot);
    EXPECT_NEAR(pressure.back() - pressure.front(), 69.0, 0.05);
    EXPECT_GT(pressure.front(), 270.0) << "0 lies upper left";
    // The result is deliberately not brought back below 360. At 31.8 instead of 391.8 the span
    // from 40 to 80 would sweep backwards through most of a circle.
    EXPECT_GT(pressure.back(), 360.0) << "80 lies upper right, past straight up";
}

TEST(CalibrationDirections, AFullTurnScaleEndsOneTurnAfterItBegins) {
    std::vector<double> d = calibration_directions(kAirspeed, kAirspeedPivot);
    EXPECT_NEAR(d.front(), 358.9, 0.05);
    // Both ends come from one point, so the difference has to be a whole turn to within a few
    // units in the last place, with no tolerance for rounding of coordinates.
    EXPECT_DOUBLE_EQ(d.back(), d.front() + 360);
    // Seven steps between eight points, in degrees. The first leads from 358.9 to 33.7, which
    // counts as 393.7 once unwrapped.
    const double steps[] = {34.8, 44.4, 52.6, 60.0, 66.3, 66.0, 35.8};
    for (size_t i = 0; i + 1 < d.size(); ++i) EXPECT_NEAR(d[i + 1] - d[i], steps[i], 0.05) << i;
}

// Two successive points in one direction are no step: the needle stands
// still between their values rather than going once round.
TEST(CalibrationDirections, ARepeatedDirectionIsNoStep) {
    const Point pivot{10, 10};
    const auto points = table({{10, 0, 0}, {10, 0, 10}, {20, 10, 20}});
    // The first two points lie straight up and the third to the right, so the directions are exact
    // and can be compared without a tolerance.
    EXPECT_EQ(calibration_directions(points, pivot), (std::vector<double>{0, 0, 90}));
    // 5 is halfway from 0 to 10. Were the repeated direction taken for a full turn, the needle
    // would stand at 180 here.
    auto held = needle_direction(points, pivot, 5);
    ASSERT_TRUE(held) << held.error().text();
    EXPECT_DOUBLE_EQ(held->unwrapped, 0);
}

// Values need not run one way: a reading goes to the first span along the
// table whose values enclose it.
TEST(NeedleDirection, ValuesThatTurnBackUseTheFirstEnclosingSpan) {
    const Point pivot{10, 10};
    // The three points lie at 0, 90 and 180 degrees. The value 15 is 0.75 of the way through the
    // first span, giving 67.5; the second span would give 135. The value 25 is 25 away from the
    // first point's value and 15 away from the last's, so the last one holds it.
    const auto zigzag = table({{10, 0, 0}, {20, 10, 20}, {10, 20, 10}});
    auto in_first = needle_direction(zigzag, pivot, 15);
    ASSERT_TRUE(in_first) << in_first.error().text();
    EXPECT_DOUBLE_EQ(in_first->unwrapped, 67.5) << "15 lies in 0..20 before it lies in 20..10";
    EXPECT_DOUBLE_EQ(needle_direction(zigzag, pivot, 25)->unwrapped, 180)
        << "enclosed by no span: held at the end point nearer in value, the last (10)";
}

struct ReadingCase {
    const char* name;
    // A pointer to one of the tables above, which live as long as the program, so that each case
    // does not copy its table.
    const std::vector<CalibrationPointRecord>* points;
    Point pivot;
    double reading;
    // Where the reading must point: between table entries `from` and `to`,
    // at `fraction` of the way.
    size_t from;
    // Equal to `from` when the reading sits on a single entry, either exactly or because it is
    // held at an end of the scale. The fraction is then 0.
    size_t to;
    double fraction;
};

// The fraction is the distance from the value at `from`, divided by the span. 55 between 100 and
// 40 gives 45 / 60 = 0.75, also where values fall. For oil temperature a reading above the scale
// is held at entry 0 and one below it at entry 3, because its table begins with the highest value.
const ReadingCase kReadings[] = {
    {"OilTemperatureTop", &kOilTemperature, kOilTemperaturePivot, 200, 0, 1, 0},
    {"OilTemperatureBottom", &kOilTemperature, kOilTemperaturePivot, 40, 3, 3, 0},
    {"OilTemperatureBetweenFallingValues", &kOilTemperature, kOilTemperaturePivot, 190, 0, 1, 0.5},
    {"OilTemperatureAtAMiddlePoint", &kOilTemperature, kOilTemperaturePivot, 180, 1, 1, 0},
    {"OilTemperatureLowInItsSpan", &kOilTemperature, kOilTemperaturePivot, 55, 2, 3, 0.75},
    {"OilTemperatureAboveTheScale", &kOilTemperature, kOilTemperaturePivot, 250, 0, 0, 0},
    {"OilTemperatureBelowTheScale", &kOilTemperature, kOilTemperaturePivot, 0, 3, 3, 0},
    {"OilPressureMiddle", &kOilPressure, kOilPressurePivot, 60, 1, 2, 0.5},
    {"AirspeedZero", &kAirspeed, kAirspeedPivot, 0, 0, 0, 0},
    {"AirspeedAcrossStraightUp", &kAirspeed, kAirspeedPivot, 20, 0, 1, 0.5},
    {"AirspeedTop", &kAirspeed, kAirspeedPivot, 160, 7, 7, 0},
    {"AirspeedNegative", &kAirspeed, kAirspeedPivot, -23.02, 0, 0, 0},
    {"AirspeedBeyondTheStop", &kAirspeed, kAirspeedPivot, 170, 7, 7, 0},
};

class NeedleDirectionTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(NeedleDirectionTest, InterpolatesBetweenEnclosingPointsAndHoldsAtTheEnds) {
    const ReadingCase& c = GetParam();
    std::vector<double> d = calibration_directions(*c.points, c.pivot);
    // The expected direction is built from calibration_directions, so this test checks that the
    // two functions agree; the CalibrationDirections tests pin the directions themselves.
    double expected = d[c.from] + c.fraction * (d[c.to] - d[c.from]);
    auto direction = needle_direction(*c.points, c.pivot, c.reading);
    ASSERT_TRUE(direction) << direction.error().text();
    EXPECT_NEAR(direction->unwrapped, expected, 1e-9);
    // The same direction brought into one turn. Airspeed 20 has an unwrapped direction of about
    // 376.3 and points at 16.3; the upper bound of 360 is excluded.
    EXPECT_NEAR(direction->degrees, std::fmod(expected, 360.0), 1e-9);
    EXPECT_GE(direction->degrees, 0.0);
    EXPECT_LT(direction->degrees, 360.0);
}

INSTANTIATE_TEST_SUITE_P(Tables, NeedleDirectionTest, ::testing::ValuesIn(kReadings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NeedleDirection, AirspeedZeroAndTopShareOnePosition) {
    auto zero = needle_direction(kAirspeed, kAirspeedPivot, 0);
    auto top = needle_direction(kAirspeed, kAirspeedPivot, 160);
    ASSERT_TRUE(zero && top);
    EXPECT_NEAR(top->degrees, zero->degrees, 1e-9);
    // The needle looks the same at 0 and 160, so code that needs to know how far it has turned
    // must use `unwrapped`.
    EXPECT_NEAR(top->unwrapped - zero->unwrapped, 360.0, 1e-9);
}

TEST(NeedleDirection, RefusesWhatCannotBePlaced) {
    // Not-a-number compares false with every value, so it would count neither as inside a span nor
    // as beyond an end. It gets an error of its own.
    auto nan = needle_direction(kAirspeed, kAirspeedPivot, std::nan(""));
    ASSERT_FALSE(nan);
    EXPECT_EQ(nan.error().text(), "the reading is not a number");
    auto empty = needle_direction(std::vector<CalibrationPointRecord>{}, kAirspeedPivot, 10);
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error().text(), "the needle has no calibration points");
    // A damaged table: every reading would turn the needle by not-a-number
    // degrees, so none is placed, also one beyond the damaged point's span.
    for (double bad : {std::nan(""), double(INFINITY), -double(INFINITY)}) {
        // A copy, so that the shared table stays intact for the other tests and for the next bad
        // value.
        auto damaged = kOilPressure;
        damaged[0].value = bad;
        // 60 lies between entries 1 and 2, whose values are both good. It is refused all the same,
        // which shows that the whole table is checked before a span is chosen.
        auto at = needle_direction(damaged, kOilPressurePivot, 60);
        ASSERT_FALSE(at) << bad;
        EXPECT_EQ(at.error().text(), "calibration point 0 has a value that is not a finite number");
    }
}

}  // namespace
}  // namespace host
