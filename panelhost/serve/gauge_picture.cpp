/*
 * Draws a window's background or a gauge into a new surface of its size on the screen and returns
 * it as PNG bytes. Both functions round the size the same way and end in `png_of`; a failure to
 * make or render a surface is passed on as the error.
 */
#include "gauge_picture.h"

#include <algorithm>
#include <cmath>

#include "formats/png_writer.h"
#include "render/gauge_painter.h"
#include "render/surface.h"

namespace panelhost::serve {
namespace {

// Rounds to the nearest pixel but never below 1: a box 99.6 by 0.3 becomes 100 by 1.
host::render::PixelSize pixels_of(const host::panel::ReportBox& box) {
    return {std::max(1, int(std::lround(box.width))), std::max(1, int(std::lround(box.height)))};
}

// The picture as PNG bytes, through the host's one PNG writer.
host::Result<std::string> png_of(cairo_surface_t* surface) {
    // Cairo may still hold back drawing, so it is flushed before the pixels are read.
    cairo_surface_flush(surface);
    return host::png_bytes(surface);
}

}  // namespace

host::Result<std::string> window_picture(const host::panel::LiveWindow& window,
                                         const host::panel::ReportBox& on_screen) {
    const auto size = pixels_of(on_screen);
    auto target = host::render::make_surface(size.width, size.height);
    if (!target) return target.error();
    if (cairo_surface_t* background = window.scene->background.get()) {
        host::render::Context cr(cairo_create(target->get()));
        // A background 800 wide on a window 400 wide is scaled by 0.5. The scale comes before the
        // source is set because Cairo fixes a source to the coordinates in force at that moment.
        cairo_scale(cr.get(), double(size.width) / host::render::surface_width(background),
                    double(size.height) / host::render::surface_height(background));
        cairo_set_source_surface(cr.get(), background, 0, 0);
        // The filter belongs to the pattern that the line above made, so it has to follow it.
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_BILINEAR);
        cairo_paint(cr.get());
    }
    return png_of(target->get());
}

host::Result<std::string> gauge_picture(const host::panel::LiveGauge& gauge,
                                        const host::panel::ReportBox& on_screen) {
    const auto size = pixels_of(on_screen);
    // A gauge that is not drawn still gets a picture of the right size, and its module is not
    // touched.
    if (!gauge.drawn()) {
        auto blank = host::render::make_surface(size.width, size.height);
        if (!blank) return blank.error();
        return png_of(blank->get());
    }
    auto picture = host::render::render_gauge(*gauge.line->module, gauge.pose(), size);
    if (!picture) return picture.error();
    return png_of(picture->get());
}

}  // namespace panelhost::serve
