/*
 * Checks to_indexed on small drawings whose right answer is known, and checks that
 * transparency_fault notices damage. The gradient drawing serves both: it forces a real colour
 * reduction, and its converted image is the sound starting point for the fault table. Each row of
 * that table spoils one thing and gives the exact message expected back.
 */
#include "palette.h"

#include <gtest/gtest.h>

#include "transparency_check.h"

namespace {

// A 64 x 64 drawing: a smooth gradient of far more colours than a palette
// holds, a pure-black stripe, and a hidden left column.
Artwork gradient_artwork(std::vector<Rgb> keys = {}) {
    Artwork art{{64, 64, std::vector<Rgb>(64 * 64)}, std::vector<bool>(64 * 64, true), keys};
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            art.colour.at(x, y) = {uint8_t(x * 4), uint8_t(y * 4), uint8_t((x + y) * 2)};
            if (y == 10) art.colour.at(x, y) = {0, 0, 0};
            if (x == 0) art.shown[size_t(y) * 64] = false;
        }
    }
    return art;
}

TEST(ToIndexed, EntryZeroStandsExactlyOnTheHiddenPixels) {
    const Artwork art = gradient_artwork();
    const IndexedImage image = to_indexed(art);
    EXPECT_EQ(transparency_fault(image, art.shown), "");
    EXPECT_NE(image.at(5, 10), 0) << "drawn black must still be drawn";
}

TEST(ToIndexed, KeyColoursComeOutExactly) {
    // 101 is not a multiple of 4, so the gradient never produces this colour and the test has to
    // paint it in.
    const Rgb key = {101, 57, 79};  // inside the gradient, a colour median cut would average away
    Artwork art = gradient_artwork({key});
    for (int x = 20; x < 40; ++x) art.colour.at(x, 30) = key;
    const IndexedImage image = to_indexed(art);
    for (int x = 20; x < 40; ++x) EXPECT_EQ(image.palette[image.at(x, 30)], key);
}

TEST(ToIndexed, KeepsAFewColoursAsTheyAre) {
    Artwork art;
    // The two reds differ by one step of blue. They stay apart because three colours fit easily
    // into 255 entries, so each ends in a box of its own.
    art.colour = {3, 1, {{200, 30, 30}, {1, 2, 3}, {200, 30, 31}}};
    art.shown.assign(3, true);
    const IndexedImage image = to_indexed(art);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(image.palette[image.at(x, 0)], art.colour.at(x, 0));
}

struct Fault {
    const char* name;
    void (*spoil)(IndexedImage&);
    const char* message;
};

// The spoilt pixels must suit gradient_artwork: (3, 2) is shown there, and (0, 7) lies in the
// hidden column.
const Fault kFaults[] = {
    {"ShownPixelTransparent", [](IndexedImage& i) { i.at(3, 2) = 0; },
     "pixel (3, 2) is transparent but must be drawn"},
    {"HiddenPixelDrawn", [](IndexedImage& i) { i.at(0, 7) = 1; },
     "pixel (0, 7) is drawn but must be transparent"},
    {"SecondBlackEntry",
     [](IndexedImage& i) {
         i.palette[200] = {0, 0, 0};
     },
     "palette entry 200 is pure black too"},
    {"EntryZeroNotBlack",
     [](IndexedImage& i) {
         i.palette[0] = {0, 0, 1};
     },
     "palette entry 0 is not pure black"},
};

// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class TransparencyFault : public testing::TestWithParam<Fault> {};

TEST_P(TransparencyFault, IsNamed) {
    const Artwork art = gradient_artwork();
    IndexedImage image = to_indexed(art);
    GetParam().spoil(image);
    EXPECT_EQ(transparency_fault(image, art.shown), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Spoilt, TransparencyFault, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
