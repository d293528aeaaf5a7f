// Plain numbers that a dial's records and the generator of its bitmaps share,
// so that every scale mark is drawn where the host will turn the needle.
#pragma once

#include <cstdint>

struct ScalePoint {
    int32_t x;  // point of the background the needle points at...
    int32_t y;
    double value;  // ...when the reading is this
};

struct NeedlePlacement {
    int32_t position_x;  // the needle's turning point on the background
    int32_t position_y;
    int32_t pivot_x;  // the same point in the needle's own bitmap
    int32_t pivot_y;
};

struct BitmapSize {
    int32_t width;
    int32_t height;
};
