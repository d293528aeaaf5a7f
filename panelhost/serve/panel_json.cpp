/*
 * Turns a live panel's session and report into JSON values, keeping no state between calls. Two of
 * the conversions walk the report's windows in order and write one entry for each, so an entry's
 * position in the array is what ties it to its window. The session supplies the live side: open
 * flags, gauge states, needles and the overlay's layout. Legend and labels pass their colours
 * through the same helper, so equal colours come out as equal strings.
 */
#include "panel_json.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "panel/overlay_layout.h"
#include "panel/window_renderer.h"
#include "vocabulary/host_events.h"

namespace panelhost::serve {
namespace {

using nlohmann::json;
namespace panel = host::panel;

// Each part is clamped to 0..1 before it is scaled, so a colour out of range still gives 0 to 255.
// Halves round up: 0.5 becomes 127.5, then 128.
std::string css_colour(const host::draw::Colour& c) {
    auto part = [](double v) {
        return std::to_string(int(std::lround(std::clamp(v, 0.0, 1.0) * 255)));
    };
    return "rgb(" + part(c.r) + "," + part(c.g) + "," + part(c.b) + ")";
}

}  // namespace

json overlay_legend_json() {
    using Mark = panel::OverlayLegendEntry::Mark;
    // Made an array explicitly, since a default json is null and an empty list would then reach
    // the page as null, not [].
    json legend = json::array();
    for (const panel::OverlayLegendEntry& e : panel::overlay_legend())
        legend.push_back({{"name", e.name},
                          {"mark", e.mark == Mark::outline ? "outline"
                                   : e.mark == Mark::label ? "label"
                                                           : "number"},
                          {"colour", css_colour(e.colour)},
                          {"width", e.width},
                          {"dashed", e.dashed},
                          {"meaning", e.meaning}});
    return legend;
}

json overlay_json(const panel::PanelSession& session, const panel::PanelReport& report) {
    json windows = json::array();
    for (const panel::ReportWindow& w : report.windows) {
        const panel::LiveWindow* live = w.loaded ? session.window(w.number) : nullptr;
        // A window without a picture still gets its null; skipping it would shift every later
        // window to the wrong place.
        if (!live || !w.on_screen) {
            windows.push_back(nullptr);
            continue;
        }
        // Each window is laid out by itself in a rectangle from 0,0, whatever its place on the
        // screen.
        const panel::Rect whole{0, 0, w.on_screen->width, w.on_screen->height};
        const panel::OverlayWindow source{live, panel::drawable_gauges(session, *live), whole,
                                          whole};
        // The layout takes a span of one that points at the local source, which must therefore
        // outlive this call.
        const panel::OverlayLayout layout = panel::lay_out_overlay(session, {&source, 1}, false);
        json labels = json::array(), key = json::array();
        for (const panel::OverlayLabel& l : layout.labels)
            labels.push_back({{"x", l.place.x},
                              {"y", l.place.y},
                              {"width", l.place.width},
                              {"height", l.place.height},
                              {"text", l.text},
                              {"colour", css_colour(l.colour)},
                              {"number", l.number}});
        for (const panel::OverlayKeyEntry& e : layout.key)
            key.push_back({{"text", e.text}, {"colour", css_colour(e.colour)}});
        windows.push_back({{"labels", labels}, {"key", key}});
    }
    return windows;
}

json needle_json(const host::render::NeedlePose& n) {
    return {{"value", n.value}, {"reading", n.reading}, {"direction", n.direction.degrees}};
}

json log_json(const panel::LogEntry& e) {
    // Event 0 counts as no event and is not looked up. It and an event without a known name both
    // give a null name; the number is sent either way.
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
    json windows = json::array();
    for (const panel::ReportWindow& w : report.windows) {
        const panel::LiveWindow* live = w.loaded ? session.window(w.number) : nullptr;
        windows.push_back({{"open", live && live->open}});
    }
    json gauges = json::array();
    // In the session's own order: a gauge's position here is the index ParameterReader::read
    // takes.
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
