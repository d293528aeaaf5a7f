/*
 * Makes cairo image surfaces and hands them over in owning handles. Cairo reports a failed
 * creation through the surface's status and not by a null pointer, so the status is checked before
 * a surface is used. Bitmaps are copied pixel by pixel into a surface from make_surface, whose
 * size limits thus hold for them too.
 */
#include "render/surface.h"

#include <cstdint>
#include <cstring>

namespace host::render {

Result<Surface> make_surface(int width, int height) {
    // Checked before cairo is called; 32767 is the longest side its image surfaces take.
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return Error::plain("a picture of " + std::to_string(width) + " x " +
                            std::to_string(height) + " pixels cannot be drawn");
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return Error::plain(
            "cannot make a picture of " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels: " + cairo_status_to_string(cairo_surface_status(surface.get())));
    return surface;
}

Result<Surface> surface_from_bitmap(const DibBitmap& bitmap, const std::string& source) {
    auto made = make_surface(bitmap.width(), bitmap.height());
    if (!made) return made.error().within(source, "");
    cairo_surface_t* surface = made->get();
    // Cairo needs a flush before its pixels are touched directly and mark_dirty afterwards, or it
    // may work from stale contents.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int32_t y = 0; y < bitmap.height(); ++y) {
        // The stride counts bytes and may exceed four per pixel, so the row is located before the
        // cast to 32-bit pixels.
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int32_t x = 0; x < bitmap.width(); ++x) {
            // A pixel for which rgb gives no value is treated as black and so turns transparent
            // too; (255, 128, 0) becomes 0xFFFF8000.
            const Rgb c = bitmap.rgb(x, y).value_or(Rgb{});
            // Premultiplied ARGB: a transparent pixel is all zeros.
            row[x] = c == Rgb{} ? 0u : 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
        }
    }
    cairo_surface_mark_dirty(surface);
    return std::move(made).value();
}

int surface_width(cairo_surface_t* surface) {
    return cairo_image_surface_get_width(surface);
}

int surface_height(cairo_surface_t* surface) {
    return cairo_image_surface_get_height(surface);
}

Result<Surface> read_png(const std::string& path) {
    Surface surface(cairo_image_surface_create_from_png(path.c_str()));
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS)
        return Error::in(
            path, std::string("cannot read the PNG file: ") + cairo_status_to_string(status));
    return surface;
}

}  // namespace host::render
