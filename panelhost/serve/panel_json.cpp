#include "panel_json.h"

#include "vocabulary/help_ids.h"
#include "vocabulary/host_events.h"
#include "vocabulary/value_tokens.h"

namespace panelhost::serve {
namespace {

using nlohmann::json;
namespace v = host::vocabulary;

json box_json(const ScreenBox& b) {
    return {{"x", b.x}, {"y", b.y}, {"width", b.width}, {"height", b.height}};
}

json findings_json(const std::vector<PanelFinding>& findings) {
    json list = json::array();
    for (const PanelFinding& f : findings)
        list.push_back({{"line", f.line},
                        {"column", f.column},
                        {"severity", f.severity},
                        {"text", f.text},
                        {"kind", f.kind}});
    return list;
}

const char* rect_kind_name(uint32_t kind) {
    switch (kind) {
        case 1:
            return "parent";
        case 2:
            return "child";
        case 3:
            return "close";
        default:
            return "end";
    }
}

json rect_json(const RectView& r) {
    json rect = {{"x", r.box.x},
                 {"y", r.box.y},
                 {"width", r.box.width},
                 {"height", r.box.height},
                 {"kind", rect_kind_name(r.kind)},
                 {"clickable", r.clickable},
                 {"help_id", r.help_id},
                 {"help", nullptr},
                 {"event", nullptr}};
    if (v::is_help_id(r.help_id)) rect["help"] = v::help_id_label(r.help_id);
    if (r.event_id) rect["event"] = v::event_label(r.event_id);
    return rect;
}

json gauge_json(const GaugeView& g) {
    json gauge = {
        {"id", g.id},
        {"window", g.window},
        {"key", g.line.key},
        {"line", g.line.line},
        {"label", g.label},
        {"parameters", g.line.parameters ? json(*g.line.parameters) : json(nullptr)},
        {"box", box_json(g.box)},
        {"running", g.running},
        {"fault", g.fault ? json(*g.fault) : json(nullptr)},
        {"bitmap", {{"width", g.bitmap_width}, {"height", g.bitmap_height}}},
        {"picture", "/api/gauge/" + std::to_string(g.id) + ".png?v=" + std::to_string(g.picture)},
        {"findings", findings_json(g.findings)}};
    json rects = json::array();
    for (const RectView& r : g.rects) rects.push_back(rect_json(r));
    gauge["rects"] = rects;
    json needles = json::array();
    for (const NeedleView& n : g.needles) needles.push_back(needle_json(n));
    gauge["needles"] = needles;
    return gauge;
}

json visibility_json(const LivePanel& panel) {
    json visible = json::array();
    for (const WindowView& w : panel.windows()) visible.push_back(w.visible);
    return visible;
}

}  // namespace

json needle_json(const NeedleView& n) {
    return {{"token", n.token},
            {"token_label", v::value_token_label(n.token)},
            {"value", n.value},
            {"value_unit", n.value_unit},
            {"low", n.low},
            {"high", n.high},
            {"reading", n.reading},
            {"reading_unit", n.reading_unit},
            {"reading_low", n.reading_low},
            {"reading_high", n.reading_high},
            {"direction", n.direction}};
}

json log_json(const LogEntry& e) {
    return {{"sequence", e.sequence},
            {"gauge", e.gauge},
            {"kind", e.kind},
            {"event", e.event},
            {"value", e.value},
            {"text", e.text},
            {"event_name",
             e.event && v::event_name(e.event) ? json(*v::event_name(e.event)) : json(nullptr)}};
}

json panel_json(const LivePanel& panel, uint64_t generation,
                const std::optional<std::string>& load_error) {
    const PanelSource& s = panel.source();
    json windows = json::array();
    for (const WindowView& w : panel.windows()) {
        windows.push_back({{"index", w.index},
                           {"section", w.section},
                           {"number", w.number},
                           {"ident", w.ident ? json(*w.ident) : json(nullptr)},
                           {"ident_label", w.ident_label},
                           {"title", w.title},
                           {"box", box_json(w.box)},
                           {"loaded", w.loaded},
                           {"visible", w.visible},
                           {"visible_at_start", w.visible_at_start},
                           {"picture", "/api/window/" + std::to_string(w.index) +
                                           ".png?v=" + std::to_string(generation)},
                           {"gauges", w.gauges},
                           {"findings", findings_json(w.findings)}});
    }
    json gauges = json::array();
    for (const GaugeView& g : panel.gauges()) gauges.push_back(gauge_json(g));
    json log = json::array();
    for (const LogEntry& e : panel.log()) log.push_back(log_json(e));
    return {{"generation", generation},
            {"config", s.config},
            {"screen", {{"width", s.screen_width}, {"height", s.screen_height}}},
            {"load_error", load_error ? json(*load_error) : json(nullptr)},
            {"stacking", panel.stacking()},
            {"windows", windows},
            {"gauges", gauges},
            {"findings", findings_json(panel.findings())},
            {"log", log}};
}

json state_json(const LivePanel& panel, uint64_t generation, uint64_t after,
                const std::optional<std::string>& load_error) {
    json log = json::array();
    for (const LogEntry& e : panel.log())
        if (e.sequence > after) log.push_back(log_json(e));
    return {{"generation", generation},
            {"load_error", load_error ? json(*load_error) : json(nullptr)},
            {"visible", visibility_json(panel)},
            {"log", log}};
}

}  // namespace panelhost::serve
