// The built Tavelin_Oil module as the simulator sees it: its records at
// their byte offsets, its callbacks run through the compiled code, its
// bitmaps and its version strings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "analog_expectations.h"
#include "built_module.h"
#include "dial_checks.h"
#include "records/calibration.h"
#include "records/module_resources.h"
#include "runtime/module_call.h"
#include "runtime/needle_driver.h"

namespace {

using artifacts::word_at;
using host::StackSkew;

// Loads the module afresh for each test and names its four records by their place in the tree: one
// gauge, one background, and two needles under it. The accessors return references into
// module->records, valid for as long as module is held.
class OilModule : public ::testing::Test {
  protected:
    void SetUp() override {
        module = artifacts::load_built("Tavelin_Oil");
        ASSERT_TRUE(module);
        // The order of these checks matters: gauge() indexes the gauge list, background() goes
        // through gauge(), and the needles go through background(). Each level is proved to exist
        // before an accessor relies on it.
        ASSERT_EQ(module->records.gauges.size(), 1u);
        ASSERT_EQ(gauge().elements.size(), 1u);
        ASSERT_EQ(background().children.size(), 2u);
    }
    const host::GaugeHeaderRecord& gauge() { return module->records.gauges[0]; }
    const host::ElementRecord& background() { return gauge().elements[0]; }
    const host::ElementRecord& temperature() { return background().children[0]; }
    const host::ElementRecord& pressure() { return background().children[1]; }

    std::optional<artifacts::BuiltModule> module;
};

TEST_F(OilModule, OneLayout610GaugeNamedLikeItsFile) {
    EXPECT_EQ(module->records.linkage.gauges, (std::vector<uint32_t>{gauge().address}));
    // The list begins at byte 24 and holds one address, so the word at byte 28 is the null that
    // ends it.
    EXPECT_EQ(word_at(module->records.linkage.address + 28), 0u);
    EXPECT_EQ(gauge().header_version, 610u);
    EXPECT_EQ(gauge().gauge_name, "Tavelin_Oil.gau");
    EXPECT_EQ(gauge().nominal_size, 115u);
}

TEST_F(OilModule, BackgroundCarriesBothNeedlesTemperatureFirst) {
    EXPECT_EQ(background().resource_id, 101u);
    EXPECT_EQ(background().failures, 0u);
    struct Needle {
        // A reference, not a copy: the address checks below need the record that the fixture
        // holds.
        const host::ElementRecord& record;
        host::Point position;
        uint32_t token;
        std::vector<std::array<double, 3>> points;  // x, y, value
        std::vector<std::pair<uint32_t, uint32_t>> failures;
    };
    // The calibration points are in stored order, which the comparison keeps. The temperature
    // points run from 200 down to 40, the pressure points from 0 up to 80.
    const Needle needles[] = {
        {temperature(),
         {151, 40},
         147,
         {{210, 120, 200}, {165, 130, 180}, {100, 120, 100}, {85, 115, 40}},
         {}},
        {pressure(), {151, 267}, 148, {{85, 180, 0}, {145, 170, 40}, {205, 180, 80}}, {{2, 2}}},
    };
    for (const Needle& n : needles) {
        SCOPED_TRACE("token " + std::to_string(n.token));
        ASSERT_TRUE(n.record.is_needle());
        EXPECT_EQ(n.record.resource_id, 102u);
        EXPECT_EQ(n.record.position, n.position);
        // The pivot is in the needle bitmap's own pixels: column 0, row 4, the middle of its nine
        // rows.
        EXPECT_EQ(n.record.pivot, (host::Point{0, 4}));
        EXPECT_EQ(n.record.source.token, n.token);
        // The token variable is embedded in the needle record, 60 bytes in, rather than pointed
        // to.
        EXPECT_EQ(n.record.source.address, n.record.address + 60);
        // Copied into plain arrays so that one comparison covers the number of points, their order
        // and all three values.
        std::vector<std::array<double, 3>> points;
        for (const auto& p : n.record.calibration_points)
            points.push_back({double(p.x), double(p.y), p.value});
        EXPECT_EQ(points, n.points);
        std::vector<std::pair<uint32_t, uint32_t>> failures;
        for (const auto& f : n.record.failure_bindings)
            failures.push_back({f.failure_key, f.action});
        EXPECT_EQ(failures, n.failures);
    }
    // The needles share a bitmap but not a formula; one callback for both would leave the records
    // above looking right while one dial read wrongly.
    EXPECT_NE(temperature().source_callback, pressure().source_callback);
}

TEST_F(OilModule, TooltipRectanglesCoverTheTwoHalvesAndNothingClicks) {
    struct Entry {
        uint32_t kind;
        host::Box box;
        uint32_t help_id;
    };
    // The entries form a tree written flat. An outer rectangle opens, holds two inner ones that
    // are each closed by a kind 3 entry, is closed by a third, and kind 0 ends the list. The upper
    // box covers the temperature pivot at y 40, the lower one the pressure pivot at y 267.
    const Entry expected[] = {
        {1, {0, 0, 0, 0}, 0}, {1, {0, 0, 300, 150}, 42277},
        {3, {}, 0},           {1, {0, 151, 300, 150}, 42278},
        {3, {}, 0},           {3, {}, 0},
        {0, {}, 0},
    };
    const auto rects = artifacts::gauge_mouse_rects(*module, gauge());
    // Fatal because the loop runs over the module's entries and uses the same index in expected; a
    // longer list would read past its end.
    ASSERT_EQ(rects.size(), std::size(expected));
    for (size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        EXPECT_EQ(rects[i].rect_kind, expected[i].kind);
        EXPECT_EQ(rects[i].box, expected[i].box);
        EXPECT_EQ(rects[i].help_id, expected[i].help_id);
        // With cursor -1, no click function and no event, a rectangle can do no more than show its
        // tooltip.
        EXPECT_EQ(rects[i].cursor, -1);
        EXPECT_EQ(rects[i].click_fn, 0u);
        EXPECT_EQ(rects[i].event_id, 0u);
    }
}

using analog_expectations::kOilReadings;
using analog_expectations::kOilTolerance;
using analog_expectations::OilReading;

// OilModule is already a googletest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class OilReadings : public OilModule, public ::testing::WithParamInterface<OilReading> {};

TEST_P(OilReadings, ThroughTheCompiledCallbacksOnAnyStack) {
    // The same raw value is fed to both needles on three misaligned stacks, so a callback that
    // relies on stack alignment shows up here.
    for (StackSkew skew : {StackSkew::by4, StackSkew::by8, StackSkew::by12}) {
        auto t = host::read_needle(temperature(), GetParam().value, skew);
        auto p = host::read_needle(pressure(), GetParam().value, skew);
        ASSERT_TRUE(t && p);
        EXPECT_NEAR(*t, GetParam().temperature, kOilTolerance);
        EXPECT_NEAR(*p, GetParam().pressure, kOilTolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Oil, OilReadings, ::testing::ValuesIn(kOilReadings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OilModule, CallbacksUseTheDecimalConstantsAndClampNotANumber) {
    // 168 times 65.015873 is exactly 10922.666664, and adding 32 gives 200. The tolerance is tight
    // enough to tell the constants apart: a divisor of 65.01587302 would already be off by about
    // 5e-8.
    EXPECT_NEAR(*host::read_needle(temperature(), 10922.666664), 200, 1e-11);
    // 55 times 297.8909091 is 16384.0000005, so the reading falls short of 55 by roughly 2e-9.
    // That is why the tolerance here is wider than the one above.
    EXPECT_NEAR(*host::read_needle(pressure(), 16384), 55, 1e-8);
    // NaN must come out as the lowest calibration value of the scale, 40 or 0. If it passed
    // through, the equality would fail, because NaN equals nothing.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(*host::read_needle(temperature(), nan), 40);
    EXPECT_EQ(*host::read_needle(pressure(), nan), 0);
}

TEST_F(OilModule, NeedlesPointAtTheCalibrationPointsAndTurnOppositeWays) {
    auto direction = [](const host::ElementRecord& n, double reading) {
        // The unwrapped angle is used because the checks below subtract and order directions,
        // which a jump of a full turn would upset.
        return host::needle_direction(n, reading)->unwrapped;
    };
    // These repeat the needle positions in the records, since a direction is measured from the
    // needle's position to a calibration point.
    const host::Point top{151, 40};
    const host::Point bottom{151, 267};
    EXPECT_NEAR(direction(temperature(), 40), host::direction_to(top, {85, 115}), 1e-9);
    EXPECT_NEAR(direction(temperature(), 200), host::direction_to(top, {210, 120}), 1e-9);
    // From (151, 40) the end points lie at (-66, 75) and (59, 80), which is 41.3 and 36.4 degrees
    // either side of straight down: 77.8 in all.
    EXPECT_NEAR(direction(temperature(), 40) - direction(temperature(), 200), 77.8, 0.05);
    EXPECT_GT(direction(temperature(), 100), direction(temperature(), 180))
        << "the temperature needle turns counterclockwise as it rises";
    EXPECT_NEAR(direction(pressure(), 0), host::direction_to(bottom, {85, 180}), 1e-9);
    // From (151, 267) the end points lie at (-66, -87) and (54, -87), 37.2 and 31.8 degrees either
    // side of straight up. The difference is positive, so this needle turns the other way from the
    // temperature needle.
    EXPECT_NEAR(direction(pressure(), 80) - direction(pressure(), 0), 69.0, 0.05);
}

TEST_F(OilModule, FaceIsRoundAndShowsThroughOnlyOutsideItsBezel) {
    auto face = host::read_bitmap_resource(module->image, 101);
    ASSERT_TRUE(face) << face.error().text();
    // The face has to be square, because expect_round_face derives both centre coordinates from
    // the width. At 302 pixels the centre is 150.5 and the radius 151: drawn within 149 of the
    // centre, clear beyond 152.
    EXPECT_EQ(face->width(), 302);
    EXPECT_EQ(face->height(), 302);
    EXPECT_EQ(face->bits_per_pixel(), 8u);
    // This face has no screw heads, so no corner pixel is excused.
    artifacts::expect_round_face(*face, [](int32_t, int32_t) { return false; });
}

TEST_F(OilModule, NeedleIsAShaftWithAnArrowheadTippedAtColumn82) {
    auto needle = host::read_bitmap_resource(module->image, 102);
    ASSERT_TRUE(needle) << needle.error().text();
    // The size is settled first, since the columns sampled below, up to 83, and the nine-character
    // strings depend on it.
    ASSERT_EQ(needle->width(), 84);
    ASSERT_EQ(needle->height(), 9);
    EXPECT_EQ(artifacts::needle_column(*needle, 0), ".........") << "the pivot stands clear";
    EXPECT_EQ(artifacts::needle_column(*needle, 10), "...###...") << "three-pixel shaft";
    EXPECT_EQ(artifacts::needle_column(*needle, 74), ".#######.") << "arrowhead rows 1 to 7";
    EXPECT_EQ(artifacts::needle_column(*needle, 82), "....#....") << "tip on the centre row";
    EXPECT_EQ(artifacts::needle_column(*needle, 83), ".........");
    // Row 4 of column 82 is the single drawn pixel found above, so this samples the needle's own
    // colour and not the background.
    const host::Rgb tip = *needle->rgb(82, 4);
    // The channels are promoted to int before doubling, so the product cannot wrap at 255.
    EXPECT_GT(tip.r, 2 * std::max(tip.g, tip.b)) << "a red needle";
}

}  // namespace
