// Where the overlay's labels go: on layouts that real panels have (gauge
// lines at one corner, buttons a pixel apart, gauges at the picture's
// edges) no label covers another, each lies within the picture, beside its
// box and at its box's left edge; a label that covers nothing stays where
// it wants to be. Built natively and for Windows (run under Wine), with the
// caption's width bound checked against each platform's own font.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "panel/label_placement.h"
#include "panel/overlay_caption.h"

namespace {

using host::panel::LabelSide;
using host::panel::LabelWish;
using host::panel::PixelSize;
using host::panel::Rect;

constexpr double kW = 46, kH = 12;  // a gaugeNN key
constexpr LabelSide kAbove = LabelSide::above, kBelow = LabelSide::below;

LabelWish key(double x, double y, double size = 19) {
    return {{x, y, size, size}, kAbove, kW, kH};
}
LabelWish under(double x, double y, double size, double width = kW) {
    return {{x, y, size, size}, kBelow, width, kH};
}

struct Layout {
    const char* name;
    PixelSize picture;
    std::vector<LabelWish> wishes;
    std::vector<double> tops;  // where each label must go; empty: anywhere allowed
};

void PrintTo(const Layout& l, std::ostream* out) {
    *out << l.name;
}

std::vector<LabelWish> row_of_buttons() {
    std::vector<LabelWish> wishes;
    for (int i = 0; i < 6; ++i) wishes.push_back(key(300 + 20 * i, 100));
    for (int i = 0; i < 6; ++i) wishes.push_back(under(300 + 20 * i, 100, 19, 34));
    return wishes;
}

const Layout kLayouts[] = {
    {"ApartEachStaysWhereItWants",
     {1024, 300},
     {key(343, 96), key(395, 96), under(343, 96, 19, 34), under(395, 96, 19, 34)},
     {83, 83, 116, 116}},
    {"FourAtOneCornerStackNearestFirst",
     {1024, 300},
     {key(100, 100), key(100, 100, 38), key(100, 100, 60), key(100, 100, 30)},
     {87, 74, 61, 48}},
    {"BelowTheirBoxesStackDownwards",
     {1024, 300},
     {under(100, 100, 30, 80), under(100, 100, 38, 34), under(100, 100, 60, 86)},
     {131, 152, 174}},
    {"ButtonsAPixelApartStepAwayFromTheirRow",
     {1024, 300},
     row_of_buttons(),
     {87, 74, 61, 87, 74, 61, 120, 133, 120, 133, 120, 133}},
    {"AtTheTopTheyGoBelow", {320, 240}, {key(293, 7), under(293, 7, 19, 34)}, {27, 40}},
    {"AtTheBottomTheyGoAbove",
     {1024, 300},
     {under(990, 270, 30, 98), key(990, 270, 30)},
     {257, 244}},
    {"AGaugeLargerThanThePicture", {100, 50}, {key(-20, -20, 200), under(0, 0, 200)}, {}},
    {"OutsideThePicture", {100, 50}, {key(300, 400), under(-300, -400, 19)}, {}},
};

class Placement : public ::testing::TestWithParam<Layout> {};

TEST_P(Placement, NoLabelCoversAnotherAndEachLiesBesideItsBoxWithinThePicture) {
    const Layout& l = GetParam();
    const std::vector<Rect> placed = host::panel::place_labels(l.wishes, l.picture);
    ASSERT_EQ(placed.size(), l.wishes.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        const Rect& r = placed[i];
        const LabelWish& w = l.wishes[i];
        SCOPED_TRACE("label " + std::to_string(i));
        EXPECT_EQ(r.width, w.width);
        EXPECT_EQ(r.height, w.height);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, l.picture.width);
        EXPECT_LE(r.y + r.height, l.picture.height);
        // At its box's left edge, as near as the picture's sides let it.
        EXPECT_EQ(r.x, std::max(0.0, std::min(w.box.x, l.picture.width - w.width)));
        // Beside its box: above it or below it, not on it.
        EXPECT_TRUE(r.y + r.height <= w.box.y || r.y >= w.box.y + w.box.height ||
                    w.box.height + 2 * kH > l.picture.height)
            << "at " << r.y;
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(r.overlaps(placed[j])) << "covers label " << j;
        if (!l.tops.empty()) {
            EXPECT_EQ(r.y, l.tops[i]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, Placement, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// Where no free row is left, a label takes the row it covers least of (the
// nearest of equals), and stays within the picture.
TEST(Placement, WithNoRowLeftALabelCoversAsLittleAsItCan) {
    const Rect box{10, 40, 10, 10};
    const std::vector<LabelWish> wishes = {{box, kAbove, 46, kH},
                                           {box, kAbove, 20, kH},
                                           {box, kAbove, 46, kH},
                                           {{25, 40, 10, 10}, kAbove, 20, kH}};
    // Three rows above the box, none below it.
    const std::vector<Rect> placed = host::panel::place_labels(wishes, {100, 52});
    EXPECT_EQ(placed[0].y, 27);
    EXPECT_EQ(placed[1].y, 14);
    EXPECT_EQ(placed[2].y, 1);
    EXPECT_EQ(placed[3].y, 14) << "covers 5 pixels of the narrow label, 20 of a wide one";
}

// The width labels are placed by holds the strip the platform's font
// letters: every printable character, and labels as the overlay has them.
TEST(CaptionWidth, HoldsWhatThisPlatformsFontLetters) {
    std::vector<std::string> texts = {"gauge00",
                                      "gauge19",
                                      "module not found",
                                      "gauge not found",
                                      "not run",
                                      "stopped",
                                      "XML",
                                      "43911 TOGGLE_GPS_WINDOW",
                                      "42277 (oil temperature)",
                                      "WWWWMMMMmmmm@@%%",
                                      "IIII||||iiii"};
    for (char c = ' '; c <= '~'; ++c) texts.push_back(std::string(3, c));
    for (const std::string& text : texts)
        EXPECT_LE(host::draw::text_advance(text, host::panel::kCaptionFont) + 4,
                  host::panel::caption_width(text))
            << '"' << text << '"';
}

}  // namespace
