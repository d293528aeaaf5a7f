// An Image seen by Cairo: an image surface over the Image's own pixels (the
// layouts agree: CAIRO_FORMAT_ARGB32 is premultiplied native-endian
// 0xAARRGGBB words, and a row of 32-bit pixels needs no padding), so that
// drawing and encoding copy nothing. For the Cairo backend's files alone.
#pragma once

#include <cairo.h>

#include <memory>

#include "draw/image.h"

namespace host::draw {

struct CairoSurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;

// The surface must not outlive the image; Cairo only reads a const one.
CairoSurface cairo_surface_of(const Image& image);

}  // namespace host::draw
