#include "panel/panel_run.h"

#include "panel/geometry_findings.h"
#include "panel/parameter_findings.h"
#include "panel/report_builder.h"
#include "panel/start_screen.h"
#include "panel/window_graph.h"
#include "panel/window_notes.h"

namespace host::panel {

Result<PanelRun> run_panel(const SceneSource& source, const RunOptions& options) {
    auto scene = PanelScene::load(source);
    if (!scene) return scene.error();
    auto session = PanelSession::start(std::move(scene).value(), options.session);
    if (!session) return session.error();
    // The buttons are clicked on the panel as the flight starts, then the
    // parameter strings explained from the modules as loaded; neither
    // leaves a trace in the session, but a gauge whose code failed is
    // stopped, and not run again to explain it.
    const WindowGraph graph = window_graph(**session);
    const ScreenLayout screen = screen_layout(**session, options.screen);
    std::vector<Finding> more =
        window_notes((*session)->scene().config(), (*session)->scene().windows());
    for (Finding& f : parameter_findings(**session)) more.push_back(std::move(f));
    for (Finding& f : geometry_findings(**session, screen)) more.push_back(std::move(f));
    PanelReport report = build_report(**session, graph, more, screen);
    return PanelRun{std::move(session).value(), std::move(report)};
}

}  // namespace host::panel
