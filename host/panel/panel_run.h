// A panel checked as the workbench checks it: the scene loaded, a session
// started, every parameter string explained, every button clicked once
// (and undone), and the one report of it all. The command line prints the
// report; the live page serves it and then drives the session.
//
//     auto run = run_panel({"aircraft/panel", {"dist"}, {}}, {});
//     print(run->report);                  // then, for pictures:
//     draw_window(*run->session, run->session->windows()[0], overlay);
#pragma once

#include <memory>
#include <optional>

#include "core/result.h"
#include "panel/panel_report.h"
#include "panel/panel_scene.h"
#include "panel/panel_session.h"
#include "panel/start_screen.h"
#include "panel/window_layout.h"

namespace host::panel {

struct PanelRun {
    std::unique_ptr<PanelSession> session;
    PanelReport report;
};

struct RunOptions {
    SessionOptions session;
    // The simulator's screen.
    PixelSize screen = kDefaultScreen;
};

// Fails only when the panel cannot be read at all.
Result<PanelRun> run_panel(const SceneSource& source, const RunOptions& options = {});

}  // namespace host::panel
