// Pictures of a live panel as PNG bytes: a window's background at its
// on-screen size, and a gauge at its on-screen size with its needles turned
// to their readings. Pure black is not drawn, as in the simulator.
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "core/result.h"
#include "live_panel.h"

namespace panelhost::serve {

// Draws the pictures, keeping each module bitmap it has decoded, so that a
// frame for a new needle value costs only the drawing and the encoding.
// Clear it when the panel is read anew: modules may have changed.
class PanelPainter {
  public:
    host::Result<std::string> window_picture(const WindowView& window) const;
    host::Result<std::string> gauge_picture(const GaugeView& gauge);
    void clear() {
        bitmaps_.clear();
        faces_.clear();
    }

  private:
    host::Result<cairo_surface_t*> module_bitmap(const GaugeModule& module, uint32_t id);
    // The gauge's background already scaled to its size on the screen.
    host::Result<cairo_surface_t*> scaled_face(const GaugeView& gauge);

    // By module file and bitmap id.
    std::map<std::pair<std::string, uint32_t>, std::shared_ptr<cairo_surface_t>> bitmaps_;
    std::map<std::tuple<std::string, uint32_t, int, int>, std::shared_ptr<cairo_surface_t>> faces_;
};

}  // namespace panelhost::serve
