// A picture in memory, as every drawing of the host is held: premultiplied
// ARGB, one 32-bit word 0xAARRGGBB per pixel, rows from the top, no padding.
// Its pixels are plain data, so that any drawing backend (canvas.h) draws
// onto them in place and a test reads them as they are.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/result.h"
#include "formats/dib_bitmap.h"

namespace host::draw {

class Image {
  public:
    // A fully transparent image; fails, naming the size, when it is empty or
    // larger than a backend can draw on (32767 pixels a side).
    static Result<Image> blank(int width, int height);

    // The bitmap as the simulator draws it: every pure black (0, 0, 0) pixel
    // is transparent, so that what lies beneath shows through; every other
    // pixel is opaque. `source` names the bitmap in messages.
    static Result<Image> from_bitmap(const DibBitmap& bitmap, const std::string& source);

    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t pixel(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
    std::span<uint32_t> pixels() { return pixels_; }
    std::span<const uint32_t> pixels() const { return pixels_; }

  private:
    Image(int width, int height)
        : width_(width), height_(height), pixels_(size_t(width) * size_t(height), 0u) {}

    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};

}  // namespace host::draw
