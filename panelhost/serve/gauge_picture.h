// Pictures of a live panel as PNG bytes: a window's background at its
// on-screen size, and a gauge at its on-screen size with its needles turned
// to their readings. Pure black is not drawn, as in the simulator.
#pragma once

#include <string>

#include "core/result.h"
#include "live_panel.h"

namespace panelhost::serve {

// Draws the pictures with the host's renderer: each gauge posed as the
// panel runs it (the face its set-up chose, its needles at their values)
// and drawn at its size on the screen.
class PanelPainter {
  public:
    host::Result<std::string> window_picture(const WindowView& window) const;
    host::Result<std::string> gauge_picture(const GaugeView& gauge) const;
};

}  // namespace panelhost::serve
