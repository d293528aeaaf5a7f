/*
 * Turns a panel session's state and its log entries into JSON. session_state_json walks the
 * report's windows and the session's gauges, with needle_json for each needle, while log_json
 * handles a single entry on its own. The session and report are only read.
 */
#include "panel_json.h"

#include "vocabulary/host_events.h"
#include "panel/window_renderer.h"

namespace panelhost::serve {
namespace {

using nlohmann::json;
namespace panel = host::panel;

}  // namespace

json needle_json(const host::render::NeedlePose& n) {
    return {{"value", n.value}, {"reading", n.reading}, {"direction", n.direction.degrees}};
}

json log_json(const panel::LogEntry& e) {
    // Event 0 skips the name lookup; event_name is then null, as for an event whose name is not
    // found, and the field stays present.
    const auto name = e.event ? host::vocabulary::event_name(e.event) : std::nullopt;
    return {{"sequence", e.sequence},
            {"gauge", e.gauge},
            {"kind", panel::log_kind_name(e.kind)},
            {"event", e.event},
            {"event_name", name ? json(*name) : json(nullptr)},
            {"value", e.value},
            {"times", e.times},
            {"text", e.text}};
}

json session_state_json(const panel::PanelSession& session, const panel::PanelReport& report) {
    // Started as an array because a default json is null: a report without windows must still give
    // [].
    json windows = json::array();
    for (const panel::ReportWindow& w : report.windows) {
        const panel::LiveWindow* live = w.loaded ? session.window(w.number) : nullptr;
        windows.push_back({{"open", live && live->open}});
    }
    json gauges = json::array();
    for (const panel::LiveGauge& g : session.gauges()) {
        json needles = json::array();
        for (const auto& n : g.needles) needles.push_back(needle_json(n));
        gauges.push_back({{"state", panel::not_running_label(g.state)},
                          {"failure", g.failure ? json(g.failure->text()) : json(nullptr)},
                          {"version", g.version},
                          {"needles", needles}});
    }
    return {{"windows", windows}, {"gauges", gauges}};
}

}  // namespace panelhost::serve
