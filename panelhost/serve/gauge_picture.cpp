#include "gauge_picture.h"

#include <cairo.h>
#include <png.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <vector>

#include "core/address.h"
#include "records/module_resources.h"
#include "records/record_layout.h"

namespace panelhost::serve {
namespace {

struct SurfaceRelease {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextRelease {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using Context = std::unique_ptr<cairo_t, ContextRelease>;

// A bitmap as a Cairo image, pure black left transparent.
Surface to_surface(const host::DibBitmap& bitmap) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.width(), bitmap.height()));
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < bitmap.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < bitmap.width(); ++x) {
            const host::Rgb c = bitmap.rgb(x, y).value_or(host::Rgb{});
            const bool hole = c.r == 0 && c.g == 0 && c.b == 0;
            row[x] = hole ? 0u : 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
        }
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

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

Surface blank(int width, int height) {
    return Surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height)));
}

}  // namespace

host::Result<cairo_surface_t*> PanelPainter::module_bitmap(const GaugeModule& module, uint32_t id) {
    auto key = std::make_pair(module.path, id);
    if (auto it = bitmaps_.find(key); it != bitmaps_.end()) return it->second.get();
    auto bitmap = host::read_bitmap_resource(*module.image, id);
    if (!bitmap) return bitmap.error();
    std::shared_ptr<cairo_surface_t> surface(to_surface(*bitmap).release(), cairo_surface_destroy);
    bitmaps_.emplace(key, surface);
    return surface.get();
}

host::Result<cairo_surface_t*> PanelPainter::scaled_face(const GaugeView& gauge) {
    auto key = std::make_tuple(gauge.module->path, gauge.face, gauge.box.width, gauge.box.height);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
    auto face = module_bitmap(*gauge.module, gauge.face);
    if (!face) return face.error();
    Surface scaled = blank(gauge.box.width, gauge.box.height);
    Context cr(cairo_create(scaled.get()));
    cairo_scale(cr.get(), double(gauge.box.width) / gauge.bitmap_width,
                double(gauge.box.height) / gauge.bitmap_height);
    cairo_set_source_surface(cr.get(), *face, 0, 0);
    cairo_paint(cr.get());
    std::shared_ptr<cairo_surface_t> surface(scaled.release(), cairo_surface_destroy);
    faces_.emplace(key, surface);
    return surface.get();
}

host::Result<std::string> PanelPainter::window_picture(const WindowView& window) const {
    Surface target = blank(window.box.width, window.box.height);
    if (window.background) {
        auto bitmap = host::read_bmp_file(*window.background);
        if (!bitmap) return bitmap.error();
        Surface image = to_surface(*bitmap);
        Context cr(cairo_create(target.get()));
        cairo_scale(cr.get(), double(window.box.width) / bitmap->width(),
                    double(window.box.height) / bitmap->height());
        cairo_set_source_surface(cr.get(), image.get(), 0, 0);
        cairo_paint(cr.get());
    }
    return png_of(target.get());
}

host::Result<std::string> PanelPainter::gauge_picture(const GaugeView& gauge) {
    Surface target = blank(gauge.box.width, gauge.box.height);
    if (!gauge.running || !gauge.header || gauge.bitmap_width <= 0) return png_of(target.get());
    auto face = scaled_face(gauge);
    if (!face) return face.error();
    Context cr(cairo_create(target.get()));
    cairo_set_source_surface(cr.get(), *face, 0, 0);
    cairo_paint(cr.get());
    cairo_scale(cr.get(), double(gauge.box.width) / gauge.bitmap_width,
                double(gauge.box.height) / gauge.bitmap_height);

    // Each needle's bitmap points right from its pivot; the host turns it so
    // that it points where the reading's direction is, and puts the pivot at
    // the needle's position on the background.
    const auto needles = needles_of(*gauge.header);
    for (size_t i = 0; i < needles.size() && i < gauge.needles.size(); ++i) {
        const host::ElementRecord& needle = *needles[i];
        const uint32_t id = host::read_word(needle.address + host::layout::element::resource_id);
        auto image = module_bitmap(*gauge.module, id);
        if (!image) return image.error();
        cairo_save(cr.get());
        cairo_translate(cr.get(), needle.position.x, needle.position.y);
        cairo_rotate(cr.get(), (gauge.needles[i].direction - 90) * std::numbers::pi / 180);
        cairo_set_source_surface(cr.get(), *image, -needle.pivot.x, -needle.pivot.y);
        cairo_paint(cr.get());
        cairo_restore(cr.get());
    }
    return png_of(target.get());
}

}  // namespace panelhost::serve
