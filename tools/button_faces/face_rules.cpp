/*
 * Holds the table of what each button face must look like and checks a decoded bitmap against one
 * of its rows. check_face goes from the cheap properties to the costly one: size, bit depth,
 * palette, then every pixel. The order matters, as the palette rules apply to 8-bit faces alone
 * and the corners are placed by a size already confirmed. The first breach throws a FaceError that
 * starts with the name passed in.
 */
#include "face_rules.h"

#include <algorithm>
#include <cstdio>

#include "face_error.h"

namespace {

using enum ColourFormat;
using enum BlackPixels;

// Each row ends with the side of the square face in pixels, its format and where pure black
// belongs. The rows from 100 to 300 match the numbers that is_choosable_bitmap accepts.
const std::vector<FaceRule> kRules = {
    {40, 19, rgb24, none},
    {50, 12, indexed8, none},
    {60, 19, indexed8, corners_only},
    {100, 19, indexed8, corners_only},
    {110, 19, indexed8, corners_only},
    {120, 19, indexed8, none},
    {130, 19, indexed8, corners_only},
    {140, 19, indexed8, corners_only},
    {150, 19, indexed8, corners_only},
    {160, 19, indexed8, corners_only},
    {170, 19, indexed8, corners_only},
    {180, 19, indexed8, every_pixel},
    {190, 19, indexed8, corners_only},
    {200, 19, indexed8, corners_only},
    {210, 19, indexed8, corners_only},
    {220, 19, indexed8, corners_only},
    {230, 19, indexed8, corners_only},
    {240, 19, indexed8, corners_only},
    {250, 19, indexed8, corners_only},
    {260, 19, indexed8, corners_only},
    {270, 19, indexed8, corners_only},
    {280, 19, indexed8, corners_only},
    {290, 19, indexed8, corners_only},
    {300, 19, indexed8, corners_only},
};

constexpr host::Rgb kBlack{0, 0, 0};

// For a 19 x 19 face these are (0, 0), (18, 0), (0, 18) and (18, 18).
bool is_corner(int x, int y, int width, int height) {
    return (x == 0 || x == width - 1) && (y == 0 || y == height - 1);
}

// Each rule says for every pixel whether it is black, not merely whether it may be.
bool must_be_black(BlackPixels rule, bool corner) {
    // Under none the result is false for corners too, so a single black pixel anywhere breaks the
    // rule.
    return rule == every_pixel || (rule == corners_only && corner);
}

std::string pixel(int x, int y) {
    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace

const std::vector<FaceRule>& face_rules() {
    return kRules;
}

// Pads to three digits, so 40 gives face_040 and 300 gives face_300. A text too long for the
// buffer would be cut, not overrun it.
std::string face_name(int id) {
    char name[16];
    std::snprintf(name, sizeof name, "face_%03d", id);
    return name;
}

void check_face(const FaceRule& rule, const host::DibBitmap& bitmap, const std::string& name) {
    auto fail = [&](const std::string& what) { throw FaceError(name + ": " + what); };
    if (bitmap.width() != rule.size || bitmap.height() != rule.size) {
        fail(std::to_string(bitmap.width()) + " x " + std::to_string(bitmap.height()) +
             " pixels, not " + std::to_string(rule.size) + " x " + std::to_string(rule.size));
    }
    const uint32_t bits = rule.format == indexed8 ? 8 : 24;
    if (bitmap.bits_per_pixel() != bits) {
        fail(std::to_string(bitmap.bits_per_pixel()) + " bits per pixel, not " +
             std::to_string(bits));
    }
    if (rule.format == indexed8) {
        const std::vector<host::Rgb>& palette = bitmap.palette();
        // The empty test must come first, as it keeps palette[0] from being read when there is no
        // entry.
        if (palette.empty() || palette[0] != kBlack) fail("palette entry 0 is not pure black");
        // Together with the check above, this makes index 0 the one index that shows as pure
        // black.
        if (std::count(palette.begin(), palette.end(), kBlack) != 1) {
            fail("palette has more than one pure black entry");
        }
    }
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const bool black = bitmap.rgb(x, y) == kBlack;
            const bool corner = is_corner(x, y, bitmap.width(), bitmap.height());
            // Works in both directions: a black pixel outside the corners fails, and so does a
            // corner that is merely dark, such as (1, 0, 0). The scan runs row by row and stops at
            // the first mismatch, whose actual colour picks the wording.
            if (black != must_be_black(rule.black, corner)) {
                fail(pixel(x, y) + (black ? " is pure black" : " must be pure black"));
            }
        }
    }
}
