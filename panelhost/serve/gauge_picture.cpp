#include "gauge_picture.h"

#include <png.h>

#include <cmath>
#include <vector>

#include "formats/dib_bitmap.h"
#include "render/gauge_painter.h"
#include "render/gauge_pose.h"
#include "render/surface.h"

namespace panelhost::serve {
namespace {

void append(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), length);
}

// The picture as PNG bytes. Speed matters more than size here: a frame for
// each needle value goes to a browser on the same machine, and deflating
// even at the lightest level costs several times the drawing, so the rows
// are stored as they are (a 91 x 91 gauge is 33 KB).
host::Result<std::string> png_of(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return host::Error::plain("the picture could not be encoded as PNG: out of memory");
    }
    std::string out;
    std::vector<uint8_t> row(size_t(width) * 4);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return host::Error::plain("the picture could not be encoded as PNG");
    }
    png_set_write_fn(png, &out, append, nullptr);
    png_set_compression_level(png, 0);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_IHDR(png, info, uint32_t(width), uint32_t(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x) {
            // Cairo keeps colour premultiplied by alpha; PNG does not.
            const uint32_t p = pixels[x];
            const uint32_t a = p >> 24;
            auto channel = [a](uint32_t c) { return uint8_t(a ? (c * 255 + a / 2) / a : 0); };
            uint8_t* out_pixel = &row[size_t(x) * 4];
            out_pixel[0] = channel((p >> 16) & 0xFF);
            out_pixel[1] = channel((p >> 8) & 0xFF);
            out_pixel[2] = channel(p & 0xFF);
            out_pixel[3] = uint8_t(a);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

host::Result<std::string> PanelPainter::window_picture(const WindowView& window) const {
    auto target = host::render::make_surface(window.box.width, window.box.height);
    if (!target) return target.error();
    if (window.background) {
        auto bitmap = host::read_bmp_file(*window.background);
        if (!bitmap) return bitmap.error();
        auto image = host::render::surface_from_bitmap(*bitmap, *window.background);
        if (!image) return image.error();
        host::render::Context cr(cairo_create(target->get()));
        cairo_scale(cr.get(), double(window.box.width) / bitmap->width(),
                    double(window.box.height) / bitmap->height());
        cairo_set_source_surface(cr.get(), image->get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_BILINEAR);
        cairo_paint(cr.get());
    }
    return png_of(target->get());
}

host::Result<std::string> PanelPainter::gauge_picture(const GaugeView& gauge) const {
    if (!gauge.running || !gauge.header || gauge.bitmap_width <= 0) {
        auto blank = host::render::make_surface(gauge.box.width, gauge.box.height);
        if (!blank) return blank.error();
        return png_of(blank->get());
    }
    host::render::GaugePose pose{gauge.header, gauge.face, {}, {}, {}};
    const auto needles = needles_of(*gauge.header);
    for (size_t i = 0; i < needles.size() && i < gauge.needles.size(); ++i) {
        auto needle = host::render::pose_needle(*needles[i], gauge.needles[i].value);
        if (!needle) return needle.error();
        pose.needles.push_back(*needle);
    }
    auto picture =
        host::render::render_gauge(*gauge.module->drawn, pose, {gauge.box.width, gauge.box.height});
    if (!picture) return picture.error();
    return png_of(picture->get());
}

}  // namespace panelhost::serve
