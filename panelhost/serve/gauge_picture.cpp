#include "gauge_picture.h"

#include <cairo.h>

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

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

host::Result<std::string> png_of(cairo_surface_t* surface) {
    std::string png;
    if (cairo_surface_write_to_png_stream(surface, append, &png) != CAIRO_STATUS_SUCCESS)
        return host::Error::plain("the picture could not be encoded as PNG");
    return png;
}

Surface blank(int width, int height) {
    return Surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height)));
}

host::Result<host::DibBitmap> read_bmp_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return host::Error::in(path, "cannot be read");
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 14 || bytes[0] != 'B' || bytes[1] != 'M')
        return host::Error::in(path, "is not a BMP file");
    return host::DibBitmap::parse(std::span(bytes).subspan(14), path);
}

}  // namespace

host::Result<std::string> window_picture(const WindowView& window) {
    Surface target = blank(window.box.width, window.box.height);
    if (window.background) {
        auto bitmap = read_bmp_file(*window.background);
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

host::Result<std::string> gauge_picture(const GaugeView& gauge) {
    Surface target = blank(gauge.box.width, gauge.box.height);
    if (!gauge.running || !gauge.header || gauge.bitmap_width <= 0) return png_of(target.get());
    const host::LoadedModule& module = *gauge.module->image;
    auto face = host::read_bitmap_resource(module, gauge.face);
    if (!face) return face.error();
    Context cr(cairo_create(target.get()));
    cairo_scale(cr.get(), double(gauge.box.width) / gauge.bitmap_width,
                double(gauge.box.height) / gauge.bitmap_height);
    Surface background = to_surface(*face);
    cairo_set_source_surface(cr.get(), background.get(), 0, 0);
    cairo_paint(cr.get());

    // Each needle's bitmap points right from its pivot; the host turns it so
    // that it points where the reading's direction is, and puts the pivot at
    // the needle's position on the background.
    const auto needles = needles_of(*gauge.header);
    for (size_t i = 0; i < needles.size() && i < gauge.needles.size(); ++i) {
        const host::ElementRecord& needle = *needles[i];
        const uint32_t id = host::read_word(needle.address + host::layout::element::resource_id);
        auto bitmap = host::read_bitmap_resource(module, id);
        if (!bitmap) return bitmap.error();
        Surface image = to_surface(*bitmap);
        cairo_save(cr.get());
        cairo_translate(cr.get(), needle.position.x, needle.position.y);
        cairo_rotate(cr.get(), (gauge.needles[i].direction - 90) * std::numbers::pi / 180);
        cairo_set_source_surface(cr.get(), image.get(), -needle.pivot.x, -needle.pivot.y);
        cairo_paint(cr.get());
        cairo_restore(cr.get());
    }
    return png_of(target.get());
}

}  // namespace panelhost::serve
