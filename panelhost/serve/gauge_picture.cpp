#include "gauge_picture.h"

#include <cmath>
#include <vector>

#include "formats/dib_bitmap.h"
#include "formats/png_writer.h"
#include "render/gauge_painter.h"
#include "render/gauge_pose.h"
#include "render/surface.h"

namespace panelhost::serve {
namespace {

// The picture as PNG bytes, through the host's one PNG writer.
host::Result<std::string> png_of(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    return host::png_bytes(surface);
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
