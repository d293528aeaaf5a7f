/*
 * Encodes cairo surfaces as PNG, to a file or into a string, and turns cairo status codes into
 * errors. A DibBitmap is first copied pixel by pixel into a temporary cairo surface, which then
 * goes through the same file writer.
 */
#include "formats/png_writer.h"

#include <cstring>
#include <memory>

namespace host {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

cairo_status_t append(void* out, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Status write_png(cairo_surface_t* surface, const std::string& path) {
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        return Error::in(path, std::string("cannot write PNG: ") + cairo_status_to_string(status));
    return {};
}

Result<std::string> png_bytes(cairo_surface_t* surface) {
    std::string out;
    // Cairo hands the encoded bytes to append in chunks during this call, with &out passed as its
    // first argument.
    cairo_status_t status = cairo_surface_write_to_png_stream(surface, append, &out);
    if (status != CAIRO_STATUS_SUCCESS)
        return Error::plain(std::string("cannot encode PNG: ") + cairo_status_to_string(status));
    return out;
}

Status write_png(const DibBitmap& bitmap, const std::string& path) {
    // Cairo reports a failed creation through the surface's status, not a null pointer, so the
    // status is checked before the pixels are touched.
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, bitmap.width(), bitmap.height()),
                    cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return Error::in(path, std::string("cannot write PNG: ") +
                                   cairo_status_to_string(cairo_surface_status(surface.get())));
    // RGB24 holds each pixel as a native-endian word 0x00RRGGBB.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    // Cairo chooses the row stride, which may exceed width * 4.
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int32_t y = 0; y < bitmap.height(); ++y) {
        for (int32_t x = 0; x < bitmap.width(); ++x) {
            Rgb c = *bitmap.rgb(x, y);
            // Red 0x12, green 0x34 and blue 0x56 become 0x00123456.
            uint32_t word = uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
            std::memcpy(data + size_t(y) * size_t(stride) + size_t(x) * 4, &word, 4);
        }
    }
    // Cairo must be told that the pixels were changed directly before it uses the surface again.
    cairo_surface_mark_dirty(surface.get());
    return write_png(surface.get(), path);
}

}  // namespace host
