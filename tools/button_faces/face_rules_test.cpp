/*
 * Checks the face rules against faces built in memory. Each face is made to fit a rule, encoded as
 * bitmap bytes and decoded again, so check_face sees what a reader of the file would see. One test
 * expects a conforming face for every rule in the catalogue to pass; the parameterised suite
 * spoils such a face in one way and expects a FaceError with the matching text. Nothing is written
 * to disk: "face.bmp" only labels the messages.
 */
#include "face_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "bitmap_file.h"
#include "bitmap_reader.h"
#include "face_error.h"

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kFace{34, 35, 38};

// A face as the generator writes it, in the one format its rule asks for.
struct Face {
    // Selects the image that written() encodes; conforming() fills both, and the other one never
    // reaches the checks.
    bool true_colour = false;
    IndexedImage indexed;  // palette entry 0 black, 1 the face colour
    RgbImage rgb;
};

// A face that keeps the rule: the dark face colour, pure black where the rule
// puts it, and a palette whose only black entry is the first.
Face conforming(const FaceRule& rule) {
    Face face;
    face.true_colour = rule.format == ColourFormat::rgb24;
    face.indexed.width = face.indexed.height = face.rgb.width = face.rgb.height = rule.size;
    // Every entry needs a colour first: a default entry is all zeros, which is pure black and
    // would break the single-black rule.
    face.indexed.palette.fill(kFace);
    face.indexed.palette[0] = kBlack;
    const int last = rule.size - 1;
    for (int y = 0; y < rule.size; ++y) {
        for (int x = 0; x < rule.size; ++x) {
            const bool corner = (x == 0 || x == last) && (y == 0 || y == last);
            const bool black = rule.black == BlackPixels::every_pixel ||
                               (rule.black == BlackPixels::corners_only && corner);
            face.indexed.pixels.push_back(black ? 0 : 1);
            face.rgb.pixels.push_back(black ? kBlack : kFace);
        }
    }
    return face;
}

// The face as the checks see it: written out and read back.
host::DibBitmap written(const Face& face) {
    return decode_bitmap(
        face.true_colour ? bitmap_file_bytes(face.rgb) : bitmap_file_bytes(face.indexed),
        "face.bmp");
}

// The id must be in the catalogue, since the search result is dereferenced directly.
const FaceRule& rule_for(int id) {
    const auto& rules = face_rules();
    return *std::find_if(rules.begin(), rules.end(), [&](const FaceRule& r) { return r.id == id; });
}

// Both images change, so the fault shows whichever one is encoded. In the indexed image any colour
// but black becomes entry 1.
void set_pixel(Face& face, int x, int y, Rgb colour) {
    face.rgb.at(x, y) = colour;
    face.indexed.at(x, y) = colour == kBlack ? 0 : 1;
}

TEST(FaceRules, CatalogueHoldsTheTwentyFourFaces) {
    std::set<int> ids;
    for (const FaceRule& rule : face_rules()) ids.insert(rule.id);
    std::set<int> expected = {40, 50, 60};
    // 100 to 300 in tens gives 21 identifiers, which with the three above make 24.
    for (int id = 100; id <= 300; id += 10) expected.insert(id);
    EXPECT_EQ(ids, expected);
    // A set drops repeats, so the vector's own size is what reveals an identifier listed twice.
    EXPECT_EQ(face_rules().size(), expected.size());
}

TEST(FaceRules, NamesHaveThreeDigits) {
    EXPECT_EQ(face_name(40), "face_040");
    EXPECT_EQ(face_name(300), "face_300");
}

TEST(FaceRules, EveryConformingFacePasses) {
    for (const FaceRule& rule : face_rules()) {
        EXPECT_NO_THROW(check_face(rule, written(conforming(rule)), face_name(rule.id))) << rule.id;
    }
}

struct Fault {
    const char* name;
    int id;
    std::function<void(Face&)> spoil;
    const char* message;
};

const Fault kFaults[] = {
    {"StrayBlackInsideAFramedFace", 100, [](Face& b) { set_pixel(b, 9, 9, kBlack); },
     "pixel (9, 9) is pure black"},
    {"CornerLeftUnblack", 300, [](Face& b) { set_pixel(b, 18, 18, kFace); },
     "pixel (18, 18) must be pure black"},
    {"BlackCornerWhereNoneMayBe", 120, [](Face& b) { set_pixel(b, 0, 0, kBlack); },
     "pixel (0, 0) is pure black"},
    {"BlackInTheTrueColourFace", 40, [](Face& b) { set_pixel(b, 18, 0, kBlack); },
     "pixel (18, 0) is pure black"},
    {"LightPixelInTheInvisibleFace", 180, [](Face& b) { set_pixel(b, 5, 7, kFace); },
     "pixel (5, 7) must be pure black"},
    {"WrongSize", 50,
     [](Face& b) {
         // Rebuilt whole, since the size sits in both images' dimensions and pixel counts; the
         // test still checks against the catalogue's rule for 50.
         b = conforming({50, 19, ColourFormat::indexed8, BlackPixels::none});
     },
     "19 x 19 pixels, not 12 x 12"},
    {"PaletteWhereTrueColourIsDue", 40,
     [](Face& b) {
         b = conforming({40, 19, ColourFormat::indexed8, BlackPixels::none});
     },
     "8 bits per pixel, not 24"},
    {"SecondBlackPaletteEntry", 60, [](Face& b) { b.indexed.palette[200] = kBlack; },
     "more than one pure black entry"},
    {"PaletteNotStartingWithBlack", 60,
     [](Face& b) { std::swap(b.indexed.palette[0], b.indexed.palette[1]); },
     "entry 0 is not pure black"},
};

class FaultyFace : public testing::TestWithParam<Fault> {};

TEST_P(FaultyFace, IsRejectedNamingTheFault) {
    const Fault& fault = GetParam();
    const FaceRule& rule = rule_for(fault.id);
    Face face = conforming(rule);
    fault.spoil(face);
    try {
        check_face(rule, written(face), "face.bmp");
        FAIL() << "accepted";
    } catch (const FaceError& error) {
        EXPECT_NE(std::string(error.what()).find(fault.message), std::string::npos) << error.what();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test for the name given to check_face.
        EXPECT_EQ(std::string(error.what()).rfind("face.bmp: ", 0), 0u) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultyFace, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
