#include "face_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "face_error.h"

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kFace{34, 35, 38};

// A face that keeps the rule: the dark face colour, pure black where the rule
// puts it, and a palette whose only black entry is the first.
DecodedBitmap conforming(const FaceRule& rule) {
    DecodedBitmap bitmap;
    bitmap.width = bitmap.height = rule.size;
    bitmap.bits_per_pixel = rule.format == ColourFormat::indexed8 ? 8 : 24;
    if (rule.format == ColourFormat::indexed8) {
        bitmap.palette.assign(256, kFace);
        bitmap.palette[0] = kBlack;
    }
    const int last = rule.size - 1;
    for (int y = 0; y < rule.size; ++y) {
        for (int x = 0; x < rule.size; ++x) {
            const bool corner = (x == 0 || x == last) && (y == 0 || y == last);
            const bool black = rule.black == BlackPixels::every_pixel ||
                               (rule.black == BlackPixels::corners_only && corner);
            bitmap.pixels.push_back(black ? kBlack : kFace);
        }
    }
    return bitmap;
}

const FaceRule& rule_for(int id) {
    const auto& rules = face_rules();
    return *std::find_if(rules.begin(), rules.end(), [&](const FaceRule& r) { return r.id == id; });
}

void set_pixel(DecodedBitmap& bitmap, int x, int y, Rgb colour) {
    bitmap.pixels[size_t(y) * bitmap.width + x] = colour;
}

TEST(FaceRules, CatalogueHoldsTheTwentyFourFaces) {
    std::set<int> ids;
    for (const FaceRule& rule : face_rules()) ids.insert(rule.id);
    std::set<int> expected = {40, 50, 60};
    for (int id = 100; id <= 300; id += 10) expected.insert(id);
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(face_rules().size(), expected.size());
}

TEST(FaceRules, NamesHaveThreeDigits) {
    EXPECT_EQ(face_name(40), "face_040");
    EXPECT_EQ(face_name(300), "face_300");
}

TEST(FaceRules, EveryConformingFacePasses) {
    for (const FaceRule& rule : face_rules()) {
        EXPECT_NO_THROW(check_face(rule, conforming(rule), face_name(rule.id))) << rule.id;
    }
}

struct Fault {
    const char* name;
    int id;
    std::function<void(DecodedBitmap&)> spoil;
    const char* message;
};

const Fault kFaults[] = {
    {"StrayBlackInsideAFramedFace", 100, [](DecodedBitmap& b) { set_pixel(b, 9, 9, kBlack); },
     "pixel (9, 9) is pure black"},
    {"CornerLeftUnblack", 300, [](DecodedBitmap& b) { set_pixel(b, 18, 18, kFace); },
     "pixel (18, 18) must be pure black"},
    {"BlackCornerWhereNoneMayBe", 120, [](DecodedBitmap& b) { set_pixel(b, 0, 0, kBlack); },
     "pixel (0, 0) is pure black"},
    {"BlackInTheTrueColourFace", 40, [](DecodedBitmap& b) { set_pixel(b, 18, 0, kBlack); },
     "pixel (18, 0) is pure black"},
    {"LightPixelInTheInvisibleFace", 180, [](DecodedBitmap& b) { set_pixel(b, 5, 7, kFace); },
     "pixel (5, 7) must be pure black"},
    {"WrongSize", 50,
     [](DecodedBitmap& b) {
         b = conforming({50, 19, ColourFormat::indexed8, BlackPixels::none});
     },
     "19 x 19 pixels, not 12 x 12"},
    {"PaletteWhereTrueColourIsDue", 40,
     [](DecodedBitmap& b) {
         b = conforming({40, 19, ColourFormat::indexed8, BlackPixels::none});
     },
     "8 bits per pixel, not 24"},
    {"SecondBlackPaletteEntry", 60, [](DecodedBitmap& b) { b.palette[200] = kBlack; },
     "more than one pure black entry"},
    {"PaletteNotStartingWithBlack", 60,
     [](DecodedBitmap& b) { std::swap(b.palette[0], b.palette[1]); }, "entry 0 is not pure black"},
};

class FaultyFace : public testing::TestWithParam<Fault> {};

TEST_P(FaultyFace, IsRejectedNamingTheFault) {
    const Fault& fault = GetParam();
    const FaceRule& rule = rule_for(fault.id);
    DecodedBitmap bitmap = conforming(rule);
    fault.spoil(bitmap);
    try {
        check_face(rule, bitmap, "face.bmp");
        FAIL() << "accepted";
    } catch (const FaceError& error) {
        EXPECT_NE(std::string(error.what()).find(fault.message), std::string::npos) << error.what();
        EXPECT_EQ(std::string(error.what()).rfind("face.bmp: ", 0), 0u) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultyFace, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
