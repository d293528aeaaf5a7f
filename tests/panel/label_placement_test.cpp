// Where the overlay's labels go: on layouts that real panels have (gauge
// lines at one corner, buttons a pixel apart, gauges at the picture's
// edges) no label covers another or another gauge's box, each lies within
// the picture, beside its box and at its box's left edge; a label that
// covers nothing stays where it wants to be, and one with no such place is
// given none (the overlay's key takes it). Built natively and for Windows
// (run under Wine), with the caption's width bound checked against each
// platform's own font.
#include "panel/label_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "panel/overlay_caption.h"

namespace {

using host::panel::LabelSide;
using host::panel::LabelWish;
using host::panel::PixelSize;
using host::panel::Rect;

constexpr double kW = 46, kH = 12;  // a gaugeNN key
constexpr LabelSide kAbove = LabelSide::above, kBelow = LabelSide::below;

LabelWish key(double x, double y, double size = 19) {
    return {{x, y, size, size}, kAbove, kW, kH, {}, -1};
}
LabelWish under(double x, double y, double size, double width = kW) {
    return {{x, y, size, size}, kBelow, width, kH, {}, -1};
}

struct Layout {
    const char* name;
    PixelSize picture;
    std::vector<LabelWish> wishes;
    std::vector<double> tops;  // where each label must go; empty: anywhere allowed
};

// Each wish's box is a gauge's: its owner, the one box of the list given.
std::vector<Rect> gauge_boxes(std::vector<LabelWish>& wishes, PixelSize picture) {
    std::vector<Rect> boxes;
    for (LabelWish& w : wishes) {
        w.region = {0, 0, double(picture.width), double(picture.height)};
        auto same = std::find_if(boxes.begin(), boxes.end(), [&](const Rect& b) {
            return b.x == w.box.x && b.y == w.box.y && b.width == w.box.width;
        });
        w.owner = int(same - boxes.begin());
        if (same == boxes.end()) boxes.push_back(w.box);
    }
    return boxes;
}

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
    std::vector<LabelWish> wishes = l.wishes;
    const std::vector<Rect> boxes = gauge_boxes(wishes, l.picture);
    const std::vector<std::optional<Rect>> placed = host::panel::place_labels(wishes, boxes);
    ASSERT_EQ(placed.size(), wishes.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE("label " + std::to_string(i));
        const LabelWish& w = wishes[i];
        // A box that fills the picture leaves no row beside it: the key
        // takes the label.
        if (!placed[i]) {
            EXPECT_GT(w.box.height + 2 * kH, l.picture.height);
            continue;
        }
        const Rect& r = *placed[i];
        EXPECT_EQ(r.width, w.width);
        EXPECT_EQ(r.height, w.height);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, l.picture.width);
        EXPECT_LE(r.y + r.height, l.picture.height);
        // At its box's left edge, as near as the picture's sides let it.
        EXPECT_EQ(r.x, std::max(0.0, std::min(w.box.x, l.picture.width - w.width)));
        // Beside its box: above it or below it, not on it.
        EXPECT_TRUE(r.y + r.height <= w.box.y || r.y >= w.box.y + w.box.height) << "at " << r.y;
        for (size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(placed[j] && r.overlaps(*placed[j])) << "covers label " << j;
        }
        for (size_t b = 0; b < boxes.size(); ++b) {
            EXPECT_FALSE(!host::panel::nested(boxes[size_t(w.owner)], boxes[b]) &&
                         r.overlaps(boxes[b]))
                << "covers gauge " << b;
        }
        if (!l.tops.empty()) {
            EXPECT_EQ(r.y, l.tops[i]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, Placement, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// Where no row keeps the rule, a label gets no place (the key takes it): a
// fourth label over three rows, one that would lie on the next gauge. A
// label asked for inside its box takes a corner of it.
TEST(Placement, WithNoPlaceLeftALabelIsGivenNone) {
    const Rect region{0, 0, 100, 52}, box{10, 40, 10, 10}, next{25, 40, 10, 10};
    const std::vector<Rect> boxes = {box, next};
    const std::vector<LabelWish> wishes = {{box, kAbove, 46, kH, region, 0},
                                           {box, kAbove, 20, kH, region, 0},
                                           {box, kAbove, 46, kH, region, 0},
                                           {next, kAbove, 60, kH, region, 1},
                                           {box, LabelSide::inside, 8, 8, region, 0}};
    // Three rows above the box, none below it.
    const std::vector<std::optional<Rect>> placed = host::panel::place_labels(wishes, boxes);
    ASSERT_TRUE(placed[0] && placed[1] && placed[2]);
    EXPECT_EQ(placed[0]->y, 27);
    EXPECT_EQ(placed[1]->y, 14);
    EXPECT_EQ(placed[2]->y, 1);
    EXPECT_FALSE(placed[3]) << "every row is taken, or runs onto the other gauge";
    ASSERT_TRUE(placed[4]);
    EXPECT_EQ(placed[4]->x, 11);
    EXPECT_EQ(placed[4]->y, 41);
}

// A label may lie on a gauge that holds its own gauge, or that its gauge
// holds (nested gauges), and on no other; where the left edge's rows are
// taken, the right edge's are tried.
TEST(Placement, NestedGaugesShareTheirRoomOthersDoNot) {
    const Rect region{0, 0, 200, 100};
    const Rect outer{20, 20, 160, 60}, inner{40, 40, 20, 20}, beside{100, 0, 40, 19};
    const std::vector<Rect> boxes = {outer, inner, beside};
    const std::vector<LabelWish> wishes = {{inner, kAbove, 46, kH, region, 1},
                                           {{150, 30, 20, 20}, kAbove, 30, kH, region, -1}};
    const std::vector<std::optional<Rect>> placed = host::panel::place_labels(wishes, boxes);
    ASSERT_TRUE(placed[0]);
    EXPECT_EQ(placed[0]->y, 27) << "on the outer gauge, just above the inner one";
    ASSERT_TRUE(placed[1]);
    EXPECT_FALSE(placed[1]->overlaps(outer)) << "a label of no gauge lies on none";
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
