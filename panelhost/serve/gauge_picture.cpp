/*
 * Draws a live window's backdrop or a gauge into an image sized to its box on screen and encodes
 * it as PNG, passing on the first error met.
 */
#include "gauge_picture.h"

#include <algorithm>
#include <cmath>

#include "draw/canvas.h"
#include "draw/png.h"
#include "panel/window_renderer.h"
#include "render/gauge_painter.h"

namespace panelhost::serve {
namespace {

host::render::PixelSize pixels_of(const host::panel::ReportBox& box) {
    // Rounds to the nearest pixel but never below 1: a box 0.3 wide still gives one pixel.
    return {std::max(1, int(std::lround(box.width))), std::max(1, int(std::lround(box.height)))};
}

}  // namespace

host::Result<std::string> window_picture(const host::panel::LiveWindow& window,
                                         const host::panel::ReportBox& on_screen) {
    const auto size = pixels_of(on_screen);
    auto target = host::draw::Image::blank(size.width, size.height);
    if (!target) return target.error();
    {
        const host::render::PixelSize own = window.scene->geometry.pixels;
        host::draw::Canvas canvas(*target);
        // Drawing uses the window's own pixels: a scene 800 wide shown 400 wide is scaled by 0.5.
        // The max keeps zero out of the divisor.
        canvas.scale(double(size.width) / std::max(1, own.width),
                     double(size.height) / std::max(1, own.height));
        host::panel::draw_backdrop(canvas, *window.scene);
    }
    return host::draw::png_bytes(*target);
}

host::Result<std::string> gauge_picture(const host::panel::LiveGauge& gauge,
                                        const host::panel::ReportBox& on_screen) {
    const auto size = pixels_of(on_screen);
    if (!gauge.drawn()) {
        auto blank = host::draw::Image::blank(size.width, size.height);
        if (!blank) return blank.error();
        return host::draw::png_bytes(*blank);
    }
    // The renderer takes the target size itself, so no canvas scale is set here.
    auto picture = host::render::render_gauge(*gauge.line->module, gauge.pose(), size);
    if (!picture) return picture.error();
    return host::draw::png_bytes(*picture);
}

}  // namespace panelhost::serve
