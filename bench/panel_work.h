// The work panelhost does for a live preview, in the steps panel_bench
// measures: modules loaded for drawing, a gauge posed and drawn, the panel
// scene loaded once and a window redrawn per needle value, and, as the
// machine's yardstick, a window background decoded and written as PNG.
// The panel is loaded as a session (its gauges set up once), whose
// needles a frame moves before the window is drawn.
#pragma once

#include <memory>
#include <string>

#include "core/result.h"
#include "panel/panel_session.h"
#include "render/gauge_module.h"

namespace bench::panel {

struct Places {
    std::string dist;   // the built modules
    std::string panel;  // the panel folder
    std::string out;    // where PNG files are written
};

host::Result<std::unique_ptr<host::render::GaugeModule>> load_module(const Places& places,
                                                                     const std::string& name);

// The airspeed indicator posed for `knots` and drawn at its own size.
host::Status draw_dial(host::render::GaugeModule& module, double knots);

host::Result<std::unique_ptr<host::panel::PanelSession>> load_scene(const Places& places);
// The measured window of the panel; an error when the panel has none.
host::Result<const host::panel::LiveWindow*> measured_window(
    const host::panel::PanelSession& session);

// The window redrawn with every airspeed needle at `knots`; with `png`, the
// picture written to places.out as a preview would send it.
host::Status draw_frame(host::panel::PanelSession& session, const host::panel::LiveWindow& window,
                        double knots, bool overlay, const std::string* png);

// The window's background read with the host's bitmap reader and written
// with its PNG writer: no gauge, no compositing.
host::Status decode_and_write(const std::string& bmp, const std::string& png);
// The background file of the window, as the scene found it.
host::Result<std::string> background_path(const host::panel::PanelSession& session,
                                          const host::panel::LiveWindow& window);

}  // namespace bench::panel
