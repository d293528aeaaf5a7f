// Pictures of a live panel as PNG bytes: a window's background at its
// on-screen size, and a gauge at its on-screen size with its needles turned
// to their readings. Pure black is not drawn, as in the simulator.
#pragma once

#include <string>

#include "core/result.h"
#include "live_panel.h"

namespace panelhost::serve {

host::Result<std::string> window_picture(const WindowView& window);
host::Result<std::string> gauge_picture(const GaugeView& gauge);

}  // namespace panelhost::serve
