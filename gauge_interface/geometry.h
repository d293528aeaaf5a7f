// Pixel positions and sizes, in pixels of a gauge's background, origin top left.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records_packing.h"

GAUGE_RECORDS_BEGIN

struct PixelPoint {
    int32_t x;
    int32_t y;
};

struct PixelBox {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

GAUGE_RECORDS_END

static_assert(sizeof(PixelPoint) == 8);
static_assert(offsetof(PixelPoint, x) == 0);
static_assert(offsetof(PixelPoint, y) == 4);
static_assert(sizeof(PixelBox) == 16);
static_assert(offsetof(PixelBox, x) == 0);
static_assert(offsetof(PixelBox, y) == 4);
static_assert(offsetof(PixelBox, width) == 8);
static_assert(offsetof(PixelBox, height) == 12);
