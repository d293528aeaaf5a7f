// A drawing on its way to an 8-bit bitmap: the colours as drawn, and which
// pixels the host must draw at all (the rest become the transparent colour).
#pragma once

#include <vector>

#include "bitmap_file.h"

struct Artwork {
    RgbImage colour;
    std::vector<bool> shown;       // one per pixel, row-major from the top
    std::vector<Rgb> key_colours;  // flat colours that must come out exactly
};
