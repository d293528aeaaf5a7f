// Where things land in a window's picture. Gauge lines place gauges in the
// window's size_mm units; the window is drawn at its background bitmap's
// pixel size, so a unit is (bitmap width / size_mm width) pixels across and
// (bitmap height / size_mm height) down. A window without a background is
// drawn as a plate of its size_mm, one pixel a unit.
#pragma once

#include <optional>

#include "core/result.h"
#include "render/gauge_painter.h"

namespace host::panel {

using render::PixelSize;

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};

struct WindowGeometry {
    PixelSize pixels;       // the picture
    double units_wide = 0;  // size_mm
    double units_high = 0;

    double pixels_per_unit_x() const { return pixels.width / units_wide; }
    double pixels_per_unit_y() const { return pixels.height / units_high; }
};

// size_mm as written: both numbers, only the width (the height then follows
// the background's aspect), or nothing (units are the background's pixels).
struct UnitsSize {
    std::optional<double> width;
    std::optional<double> height;
};

// Fails, saying why, when neither a background nor a complete size_mm gives
// a size, or size_mm is not positive.
Result<WindowGeometry> window_geometry(std::optional<PixelSize> background, UnitsSize size_mm);

// A gauge whose own size is not known (its module or gauge not found) has
// the width and height its line gives; a side not given is the other one,
// or this many units when neither is (the tool's assumption, which a note
// states).
inline constexpr double kStandInSide = 20;
struct StandInSize {
    double width = 0, height = 0;
};
StandInSize stand_in_size(std::optional<double> w, std::optional<double> h);

// A gauge line's x, y[, w[, h]] in units, as a box of window pixels. With w
// only the height follows the gauge's aspect, with h only the width; with
// neither the gauge keeps its own size, a unit per pixel of its bitmap.
Rect gauge_rect(const WindowGeometry& window, PixelSize gauge, double x, double y,
                std::optional<double> w, std::optional<double> h);

}  // namespace host::panel
