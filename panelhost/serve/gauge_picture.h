// Pictures of a live panel as PNG bytes: a window's background at its
// size on the screen, and a gauge at its size on the screen as the session
// has it now (the face its set-up chose, its needles at their values).
// Pure black is not drawn, as in the simulator.
#pragma once

#include <string>

#include "core/result.h"
#include "panel/panel_report.h"
#include "panel/panel_session.h"

namespace panelhost::serve {

host::Result<std::string> window_picture(const host::panel::LiveWindow& window,
                                         const host::panel::ReportBox& on_screen);
// A transparent picture for a gauge that is not running.
host::Result<std::string> gauge_picture(const host::panel::LiveGauge& gauge,
                                        const host::panel::ReportBox& on_screen);

}  // namespace panelhost::serve
