/*
 * Pairs a Cairo ARGB32 image surface with the context that draws on it, then copies the result out
 * as plain pixels. Both readers flush first so that pending drawing reaches memory, and both count
 * a pixel only when its alpha is 0xFF, so the colours and the mask agree.
 */
#include "canvas.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {

// Cairo keeps ARGB32 as native-endian 32-bit words.
uint32_t word_at(cairo_surface_t* surface, int x, int y) {
    // Rows are stride bytes apart, which may be more than width * 4.
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + size_t(y) * cairo_image_surface_get_stride(surface);
    uint32_t word;
    std::memcpy(&word, row + size_t(x) * 4, 4);
    return word;
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // A failed surface puts its context in an error state too, so this one check covers both.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(cairo_status_to_string(cairo_status(cr_)));
    }
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

RgbImage Canvas::colour() const {
    cairo_surface_flush(surface_);
    RgbImage image{width_, height_, std::vector<Rgb>(size_t(width_) * height_)};
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const uint32_t w = word_at(surface_, x, y);
            // Channels are premultiplied by alpha, so they equal the drawn colour only at full
            // alpha.
            if (w >> 24 == 0xFF) image.at(x, y) = {uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w)};
        }
    }
    return image;
}

std::vector<bool> Canvas::covered() const {
    cairo_surface_flush(surface_);
    std::vector<bool> mask(size_t(width_) * height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x)
            mask[size_t(y) * width_ + x] = word_at(surface_, x, y) >> 24 == 0xFF;
    }
    return mask;
}
