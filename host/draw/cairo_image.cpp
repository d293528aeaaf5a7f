#include "draw/cairo_image.h"

namespace host::draw {

CairoSurface cairo_surface_of(const Image& image) {
    // Cairo takes a mutable pointer for any surface; it writes only to one
    // that is drawn on, which a canvas makes from a mutable Image.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.pixels().data()));
    return CairoSurface(cairo_image_surface_create_for_data(
        data, CAIRO_FORMAT_ARGB32, image.width(), image.height(), image.width() * 4));
}

}  // namespace host::draw
