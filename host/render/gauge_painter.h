// Draws a posed gauge as the simulator composes one: each element of the
// tree in order, parents before their children; a static image with its
// pivot on its position, a needle's bitmap turned about its pivot to the
// direction of its pose, with the pivot on the needle's position. Pure
// black is never drawn. Everything is in the pixels of the gauge's first
// bitmap, scaled to the box asked for with bilinear filtering.
#pragma once

#include "core/result.h"
#include "draw/canvas.h"
#include "draw/image.h"
#include "render/gauge_module.h"
#include "render/gauge_pose.h"

namespace host::render {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The gauge's own size: that of the first element's bitmap (the face).
Result<PixelSize> gauge_size(GaugeModule& module, const GaugePose& pose);

// Draws onto `canvas` so that the gauge fills the box (x, y, width, height)
// of its user space. The canvas's transform is left as it was.
Status draw_gauge(draw::Canvas& canvas, GaugeModule& module, const GaugePose& pose, double x,
                  double y, double width, double height);

// The gauge alone on a transparent picture of that pixel size.
Result<draw::Image> render_gauge(GaugeModule& module, const GaugePose& pose, PixelSize size);

}  // namespace host::render
