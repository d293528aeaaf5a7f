// PNG files through Cairo's encoder and decoder (libpng beneath).
#include <cstring>

#include "draw/cairo_image.h"
#include "draw/cairo_png.h"
#include "draw/png.h"

namespace host::draw {
namespace {

cairo_status_t append(void* out, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Status write_png(cairo_surface_t* surface, const std::string& path) {
    cairo_surface_flush(surface);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        return Error::in(path, std::string("cannot write PNG: ") + cairo_status_to_string(status));
    return {};
}

Status write_png(const Image& image, const std::string& path) {
    return write_png(cairo_surface_of(image).get(), path);
}

Result<std::string> png_bytes(const Image& image) {
    std::string out;
    cairo_status_t status =
        cairo_surface_write_to_png_stream(cairo_surface_of(image).get(), append, &out);
    if (status != CAIRO_STATUS_SUCCESS)
        return Error::plain(std::string("cannot encode PNG: ") + cairo_status_to_string(status));
    return out;
}

Status write_png(const DibBitmap& bitmap, const std::string& path) {
    CairoSurface surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, bitmap.width(), bitmap.height()));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return Error::in(path, std::string("cannot write PNG: ") +
                                   cairo_status_to_string(cairo_surface_status(surface.get())));
    // RGB24 holds each pixel as a native-endian word 0x00RRGGBB; the file
    // has no alpha channel.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int32_t y = 0; y < bitmap.height(); ++y) {
        for (int32_t x = 0; x < bitmap.width(); ++x) {
            Rgb c = *bitmap.rgb(x, y);
            uint32_t word = uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
            std::memcpy(data + size_t(y) * size_t(stride) + size_t(x) * 4, &word, 4);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return write_png(surface.get(), path);
}

Result<Image> read_png(const std::string& path) {
    CairoSurface read(cairo_image_surface_create_from_png(path.c_str()));
    const cairo_status_t status = cairo_surface_status(read.get());
    if (status != CAIRO_STATUS_SUCCESS)
        return Error::in(
            path, std::string("cannot read the PNG file: ") + cairo_status_to_string(status));
    auto image = Image::blank(cairo_image_surface_get_width(read.get()),
                              cairo_image_surface_get_height(read.get()));
    if (!image) return image.error().within(path, "");
    // Whatever format Cairo chose for the file (opaque ones come as RGB24),
    // drawn as it is onto premultiplied ARGB.
    CairoSurface target = cairo_surface_of(*image);
    cairo_t* context = cairo_create(target.get());
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(context, read.get(), 0, 0);
    cairo_paint(context);
    cairo_destroy(context);
    cairo_surface_flush(target.get());
    target.reset();
    return image;
}

}  // namespace host::draw
