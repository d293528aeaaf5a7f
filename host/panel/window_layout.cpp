/*
 * Works out how many pixels a window's unit takes, then places gauges with that scale.
 * window_geometry comes first and turns away a size_mm that is zero or negative, since its result
 * supplies the divisors that gauge_rect uses through pixels_per_unit_x and pixels_per_unit_y.
 */
#include "panel/window_layout.h"

#include <cmath>
#include <string>

#include "core/number_text.h"

namespace host::panel {
Result<WindowGeometry> window_geometry(std::optional<PixelSize> background, UnitsSize size_mm) {
    if ((size_mm.width && *size_mm.width <= 0) || (size_mm.height && *size_mm.height <= 0))
        return Error::plain("size_mm " + number_text(size_mm.width.value_or(0)) + "," +
                            number_text(size_mm.height.value_or(0)) + " is not a positive size");
    // A height without a width is ignored here, and the units stay the bitmap's pixels. With a
    // 1000x500 bitmap and only a width of 400, the height becomes 400 * 500 / 1000 = 200.
    if (background) {
        WindowGeometry g{*background, double(background->width), double(background->height)};
        if (size_mm.width) {
            g.units_wide = *size_mm.width;
            g.units_high =
                size_mm.height.value_or(*size_mm.width * background->height / background->width);
        }
        return g;
    }
    if (!size_mm.width)
        return Error::plain("it has neither a background bitmap nor size_mm= to give its size");
    if (!size_mm.height)
        return Error::plain(
            "size_mm= gives only a width, and no background bitmap gives the height");
    // The plate has whole pixels and at least one each way, so a width of 0.3 still gives one
    // pixel.
    const PixelSize plate{std::max(1, int(std::lround(*size_mm.width))),
                          std::max(1, int(std::lround(*size_mm.height)))};
    return WindowGeometry{plate, *size_mm.width, *size_mm.height};
}

StandInSize stand_in_size(std::optional<double> w, std::optional<double> h) {
    return {w.value_or(h.value_or(kStandInSide)), h.value_or(w.value_or(kStandInSide))};
}

Rect gauge_rect(const WindowGeometry& window, PixelSize gauge, double x, double y,
                std::optional<double> w, std::optional<double> h) {
    // Whichever of width and height is not given follows the gauge's aspect.
    const double width = w ? *w : h ? *h * gauge.width / gauge.height : gauge.width;
    // A 200x100 gauge with only w = 50 gets a height of 50 * 100 / 200 = 25 units.
    const double height = h ? *h : w ? *w * gauge.height / gauge.width : gauge.height;
    return {x * window.pixels_per_unit_x(), y * window.pixels_per_unit_y(),
            width * window.pixels_per_unit_x(), height * window.pixels_per_unit_y()};
}

}  // namespace host::panel
