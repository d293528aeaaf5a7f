// The built Tavelin_Airspeed_MPH module as the simulator sees it: its
// records at their byte offsets, its callback run through the compiled code,
// its bitmaps and its version strings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "analog_expectations.h"
#include "built_module.h"
#include "dial_checks.h"
#include "records/calibration.h"
#include "records/module_resources.h"
#include "runtime/needle_driver.h"

namespace {

using artifacts::word_at;
using host::StackSkew;

// Loads a fresh copy of the module for each test. The accessors index without checking, so they
// rely on the size checks in SetUp having passed.
class AirspeedModule : public ::testing::Test {
  protected:
    void SetUp() override {
        module = artifacts::load_built("Tavelin_Airspeed_MPH");
        ASSERT_TRUE(module);
        // The order matters: gauge() may be used only once one gauge is known to exist, and
        // background() only once that gauge is known to have an element.
        ASSERT_EQ(module->records.gauges.size(), 1u);
        ASSERT_EQ(gauge().elements.size(), 1u);
        ASSERT_EQ(background().children.size(), 1u);
    }
    const host::GaugeHeaderRecord& gauge() { return module->records.gauges[0]; }
    const host::ElementRecord& background() { return gauge().elements[0]; }
    const host::ElementRecord& needle() { return background().children[0]; }

    std::optional<artifacts::BuiltModule> module;
};

TEST_F(AirspeedModule, OneLayout610GaugeNamedLikeItsFile) {
    // Comparing the whole list also proves that the module has no second gauge.
    EXPECT_EQ(module->records.linkage.gauges, (std::vector<uint32_t>{gauge().address}));
    EXPECT_EQ(word_at(module->records.linkage.address + 28), 0u);
    EXPECT_EQ(gauge().header_version, 610u);
    EXPECT_EQ(gauge().gauge_name, "Tavelin_Airspeed_MPH.gau");
    EXPECT_EQ(gauge().nominal_size, 91u);
}

TEST_F(AirspeedModule, OneNeedleOverAFullTurnSharingTheFailureList) {
    EXPECT_EQ(background().resource_id, 101u);
    ASSERT_TRUE(needle().is_needle());
    EXPECT_EQ(needle().resource_id, 102u);
    EXPECT_EQ(needle().position, (host::Point{151, 151}));
    EXPECT_EQ(needle().pivot, (host::Point{50, 8}));
    EXPECT_EQ(needle().source.token, 61u);
    // The points are copied into plain arrays of x, y and value, so that one comparison covers
    // their number, order and contents. The first and last lie on the same spot, (148, 0), with
    // the values 0 and 160.
    std::vector<std::array<double, 3>> points;
    for (const auto& p : needle().calibration_points) {
        points.push_back({double(p.x), double(p.y), p.value});
    }
    EXPECT_EQ(points, (std::vector<std::array<double, 3>>{{148, 0, 0},
                                                          {235, 25, 40},
                                                          {298, 120, 60},
                                                          {265, 249, 80},
                                                          {123, 299, 100},
                                                          {3, 185, 120},
                                                          {60, 30, 140},
                                                          {148, 0, 160}}));
    // Checked first because two missing lists, both 0, would pass as shared in the next line.
    ASSERT_NE(background().failures, 0u);
    EXPECT_EQ(background().failures, needle().failures) << "one list, shared";
    ASSERT_EQ(needle().failure_bindings.size(), 1u);
    EXPECT_EQ(needle().failure_bindings[0].failure_key, 6u);
    EXPECT_EQ(needle().failure_bindings[0].action, 2u);
}

TEST_F(AirspeedModule, OneTooltipOverTheWholeGauge) {
    // This layout does not name its rectangles in the header, so the list is obtained by running
    // the install routine. The count of three includes the closing record of kind 0.
    const auto rects = artifacts::gauge_mouse_rects(*module, gauge());
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].rect_kind, 1u);
    EXPECT_EQ(rects[0].help_id, 41473u);
    EXPECT_EQ(rects[1].rect_kind, 3u);
    EXPECT_EQ(rects[2].rect_kind, 0u);
}

using analog_expectations::kSpeeds;
using analog_expectations::kSpeedTolerance;
using analog_expectations::Speed;

// AirspeedModule is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class AirspeedReadings : public AirspeedModule, public ::testing::WithParamInterface<Speed> {};

TEST_P(AirspeedReadings, ThroughTheCompiledCallbackOnAnyStack) {
    // The callback is run with the stack off by each of three amounts, since compiled code that
    // counts on an aligned stack could work at one and fail at another.
    for (StackSkew skew : {StackSkew::by4, StackSkew::by8, StackSkew::by12}) {
        auto mph = host::read_needle(needle(), GetParam().knots, skew);
        ASSERT_TRUE(mph);
        EXPECT_NEAR(*mph, GetParam().mph, kSpeedTolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Airspeed, AirspeedReadings, ::testing::ValuesIn(kSpeeds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AirspeedModule, NotANumberPassesThroughTheCallback) {
    EXPECT_TRUE(std::isnan(*host::read_needle(needle(), std::numeric_limits<double>::quiet_NaN())));
}

TEST_F(AirspeedModule, ZeroAndOneSixtyShareTheTopOneTurnApart) {
    // The unwrapped angle keeps counting past a full turn. Wrapped into one turn, 0 and 160 would
    // give the same direction and the difference of 360 would be lost.
    auto at = [&](double mph) { return host::needle_direction(needle(), mph)->unwrapped; };
    EXPECT_NEAR(at(160) - at(0), 360, 1e-9);
    // Seen from the needle's position (151, 151), the point (148, 0) lies 3 left and 151 up, which
    // is 1.1 degrees short of straight up: 358.9. The point for 40, (235, 25), lies 84 right and
    // 126 up, or 33.7 degrees, so the step between them is 34.8.
    EXPECT_NEAR(at(0), 358.9, 0.05);
    EXPECT_NEAR(at(40) - at(0), 34.8, 0.05);
    EXPECT_NEAR(at(160) - at(140), 35.8, 0.05);
    EXPECT_NEAR(at(-10), at(0), 1e-12) << "held at the first point below the scale";
}

// The screw heads in the corners are drawn; so is everything inside the
// bezel, in near-black grey rather than the undrawn black.
TEST_F(AirspeedModule, FaceIsNearBlackInsideAWornBezelWithScrewHeads) {
    auto face = host::read_bitmap_resource(module->image, 101);
    ASSERT_TRUE(face) << face.error().text();
    // The size is settled before any pixel is read, because the coordinates below are fixed
    // numbers that fit only this bitmap.
    ASSERT_EQ(face->width(), 302);
    ASSERT_EQ(face->height(), 302);
    // Distances are taken to the nearer edge, so one test covers all four corners: in a 302-pixel
    // row, x = 290 is 11 from the right edge and counts like x = 11.
    auto near_corner = [](int32_t x, int32_t y) {
        const int32_t dx = std::min(x, 301 - x), dy = std::min(y, 301 - y);
        return dx < 40 && dy < 40;
    };
    artifacts::expect_round_face(*face, near_corner);
    // Counts the drawn pixels among the 1600 of the top left 40 x 40 square; the threshold asks
    // for a fair-sized patch without fixing the screw's exact shape.
    int screw_pixels = 0;
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 40; ++x) screw_pixels += !artifacts::transparent(*face, x, y);
    }
    EXPECT_GT(screw_pixels, 100) << "a screw head in the top left corner";
    // The middle square has 10,000 pixels, so more than half must be exactly this grey, which
    // leaves room for markings. The needle has a bitmap of its own and covers none of it here.
    int face_grey = 0;
    for (int32_t y = 100; y < 200; ++y) {
        for (int32_t x = 100; x < 200; ++x) face_grey += face->rgb(x, y) == host::Rgb{16, 16, 16};
    }
    EXPECT_GT(face_grey, 5000) << "the dial's black is (16, 16, 16)";
}

TEST_F(AirspeedModule, NeedleHasItsHubOnThePivotAndItsTipAtColumn158) {
    auto needle_bitmap = host::read_bitmap_resource(module->image, 102);
    ASSERT_TRUE(needle_bitmap) << needle_bitmap.error().text();
    const host::DibBitmap& n = *needle_bitmap;
    ASSERT_EQ(n.width(), 160);
    ASSERT_EQ(n.height(), 19);
    // Column 50, row 8 is the pivot that the needle's record gives, so moving the hub in the
    // bitmap means changing the record as well.
    EXPECT_FALSE(artifacts::transparent(n, 50, 8)) << "the pivot is on the hub";
    const host::Rgb centre = *n.rgb(50, 8);
    // The weaker of red and green must be more than twice the blue, which accepts any clear yellow
    // and not just one shade.
    EXPECT_GT(std::min(centre.r, centre.g), 2 * centre.b) << "a yellow centre";
    // The string has one character for each of the 19 rows, "#" where the needle is drawn: five
    // dots, then eight marks for rows 5 to 12, then six dots.
    EXPECT_EQ(artifacts::needle_column(n, 65), ".....########......") << "pointer rows 5 to 12";
    EXPECT_EQ(artifacts::needle_column(n, 158), "........##.........") << "tip rows 8 and 9";
    // The last column stays empty, so the tip ends one pixel inside the bitmap.
    EXPECT_EQ(artifacts::needle_column(n, 159), "...................");
    EXPECT_FALSE(artifacts::transparent(n, 1, 8)) << "the counterweight reaches column 1";
    const host::Rgb pointer = *n.rgb(120, 8);
    // Testing the smallest channel means that all three must be bright.
    EXPECT_GE(std::min({pointer.r, pointer.g, pointer.b}), 224) << "a white pointer";
}

}  // namespace
