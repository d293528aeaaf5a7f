// Checks shared by the two analog dials' bitmaps and needles.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "formats/dib_bitmap.h"

namespace artifacts {

// Palette entry 0, the black the host leaves undrawn.
inline bool transparent(const host::DibBitmap& b, int32_t x, int32_t y) {
    return b.palette_index(x, y) == 0;
}

// A round face of `size` pixels shows through nowhere inside its circle and
// everywhere in its corners, except where `also_drawn` (screw heads) says.
inline void expect_round_face(const host::DibBitmap& face,
                              const std::function<bool(int32_t, int32_t)>& also_drawn) {
    const double centre = (face.width() - 1) / 2.0;
    const double radius = face.width() / 2.0;
    int inside_holes = 0;
    int corner_leaks = 0;
    for (int32_t y = 0; y < face.height(); ++y) {
        for (int32_t x = 0; x < face.width(); ++x) {
            const double r = std::hypot(x - centre, y - centre);
            if (r < radius - 2 && transparent(face, x, y)) ++inside_holes;
            if (r > radius + 1 && !transparent(face, x, y) && !also_drawn(x, y)) ++corner_leaks;
        }
    }
    EXPECT_EQ(inside_holes, 0) << "pixels inside the bezel left undrawn";
    EXPECT_EQ(corner_leaks, 0) << "pixels outside the bezel drawn over the panel";
    for (auto [x, y] : {std::pair{0, 0},
                        {face.width() - 1, 0},
                        {0, face.height() - 1},
                        {face.width() - 1, face.height() - 1}}) {
        EXPECT_TRUE(transparent(face, x, y)) << "corner " << x << ", " << y;
    }
}

// The drawn pixels of one column of a needle, top to bottom: "..##.." etc.
inline std::string needle_column(const host::DibBitmap& needle, int32_t x) {
    std::string out;
    for (int32_t y = 0; y < needle.height(); ++y) out += transparent(needle, x, y) ? '.' : '#';
    return out;
}

}  // namespace artifacts
