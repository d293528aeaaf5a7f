// The report of a running panel (panel_report.h), made from what the
// session, the window graph and the screen layout found, with the findings
// made after the session started (the explainer's, the geometry's).
#pragma once

#include <vector>

#include "config/panel_findings.h"
#include "panel/panel_report.h"
#include "panel/panel_session.h"
#include "panel/start_screen.h"
#include "panel/window_graph.h"

namespace host::panel {

PanelReport build_report(const PanelSession& session, const WindowGraph& graph,
                         const std::vector<Finding>& more_findings, const ScreenLayout& screen);

}  // namespace host::panel
