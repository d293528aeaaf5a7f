/*
 * Turns a finished panel report into a tree of JSON values. report_json walks the report's lists
 * in order and hands each record to a small function that maps its fields to keys, while
 * finding_json can also be called on its own for a single finding. Nothing is kept between calls
 * and the report is only read. A missing optional value is written as null and its key stays, so
 * records of one kind have the same keys whatever they hold. Labels for numeric ids are looked up
 * on the way, and the ids stay beside them.
 */
#include "report/report_json.h"

#include "vocabulary/help_ids.h"
#include "vocabulary/host_events.h"
#include "vocabulary/value_tokens.h"
#include "vocabulary/window_idents.h"

namespace panelhost::report {
namespace {

using nlohmann::json;
namespace panel = host::panel;
namespace v = host::vocabulary;

// Keeps "not there" apart from "there but empty": nullopt gives null, an empty string gives "".
// The parentheses in json(*value) matter, since braces can be read as a list and wrap the value in
// an array.
template <class T>
json or_null(const std::optional<T>& value) {
    return value ? json(*value) : json(nullptr);
}

// A list whose entries are all pairs starting with a string becomes a JSON object, not an array;
// the functions below rely on the same rule.
json box_json(const panel::ReportBox& b) {
    return {{"x", b.x}, {"y", b.y}, {"width", b.width}, {"height", b.height}};
}

json box_or_null(const std::optional<panel::ReportBox>& b) {
    return b ? box_json(*b) : json(nullptr);
}

// `found`, `kind` and `refused` may each be null on their own, while the lists `tried`,
// `also_found` and `xml_gauges` are arrays even when empty.
json module_json(const panel::ReportModule& m) {
    return {{"module", m.module},
            {"refused", or_null(m.refused)},
            {"tried", m.tried},
            {"found", or_null(m.found)},
            {"kind", or_null(m.kind)},
            {"also_found", m.also_found},
            {"xml_gauges", m.xml_gauges}};
}

// `ident` is the one in effect and `ident_written` the one in the panel's text; null in the latter
// means the ident was assumed, which the text report says in words.
json window_json(const panel::ReportWindow& w) {
    return {{"section", w.section},
            {"number", w.number},
            {"loaded", w.loaded},
            {"ident", or_null(w.ident)},
            {"ident_written", or_null(w.ident_written)},
            {"ident_label", w.ident_label},
            {"title", or_null(w.title)},
            {"shift_key", or_null(w.shift_key)},
            {"visible_at_start", w.visible_at_start},
            {"drawn", or_null(w.drawn)},
            {"not_drawn", or_null(w.not_drawn)},
            {"width", w.width},
            {"height", w.height},
            {"on_screen", box_or_null(w.on_screen)},
            {"background", or_null(w.background)},
            {"gauges", w.gauges}};
}

// `help` and `event` are labels made from the numbers beside them. A number that is no help id
// gets a null label, and so does event 0, but the number itself is written in each case. A reader
// should therefore test the label for null, not look for a missing key.
json area_json(const panel::ReportArea& a) {
    return {{"kind", a.kind},
            {"x", a.x},
            {"y", a.y},
            {"width", a.width},
            {"height", a.height},
            {"clickable", a.clickable},
            {"covered", a.covered},
            {"help_id", a.help_id},
            {"help", v::is_help_id(a.help_id) ? json(v::help_id_label(a.help_id)) : json(nullptr)},
            {"event_id", a.event_id},
            {"event", a.event_id ? json(v::event_label(a.event_id)) : json(nullptr)}};
}

// Both ends of the needle's range are given twice, as the value and as the reading on the dial,
// each pair with its own unit, so the two scales must not be mixed.
json needle_json(const panel::ReportNeedle& n) {
    return {{"token", n.token},
            {"token_label", v::value_token_label(n.token)},
            {"low", n.low},
            {"high", n.high},
            {"reading_low", n.reading_low},
            {"reading_high", n.reading_high},
            {"value_unit", n.value_unit},
            {"reading_unit", n.reading_unit}};
}

// The lists of areas and needles start as explicit arrays: a default json value is null, and a
// gauge without needles would then show null instead of []. Both keep the report's order.
json gauge_json(const panel::ReportGauge& g) {
    json areas = json::array();
    for (const panel::ReportArea& a : g.areas) areas.push_back(area_json(a));
    json needles = json::array();
    for (const panel::ReportNeedle& n : g.needles) needles.push_back(needle_json(n));
    // The label joins module and gauge with "!": module "Oil" and gauge "Pressure" give
    // "Oil!Pressure". Without a gauge name it is the module alone, while `gauge` is null.
    return {{"id", g.id},
            {"window", g.window},
            {"key", g.key},
            {"line", g.line},
            {"module", g.module},
            {"gauge", or_null(g.gauge)},
            {"label", g.module + (g.gauge ? "!" + *g.gauge : "")},
            {"parameters", or_null(g.parameters)},
            {"parameters_column", g.parameters_column},
            {"state", g.state},
            {"failure", or_null(g.failure)},
            {"box", box_json(g.box)},
            {"on_screen", box_or_null(g.on_screen)},
            {"layout", g.layout},
            {"face", g.face},
            {"bitmap", {{"width", g.bitmap_width}, {"height", g.bitmap_height}}},
            {"areas", areas},
            {"hits",
             {{"x", g.hits.xs},
              {"y", g.hits.ys},
              {"tooltip", g.hits.tooltip},
              {"click", g.hits.click}}},
            {"needles", needles}};
}

// Each effect of a click becomes an object of its own, in the order in which the report lists
// them. A button without effects has an empty array; `failure` and `unknown_area` are null unless
// the report has something to say there.
json button_json(const panel::ReportButton& b) {
    json click = json::array();
    for (const panel::ReportEffect& e : b.click)
        click.push_back({{"action", e.action},
                         {"ident", e.ident},
                         {"ident_label", v::window_ident_label(e.ident)},
                         {"windows", e.windows}});
    return {{"gauge", b.gauge},
            {"window", b.window},
            {"key", b.key},
            {"gauge_name", b.gauge_name},
            {"line", b.line},
            {"closes_at_start", b.closes_at_start},
            {"click", click},
            {"other_events", b.other_events},
            {"sent_by_host", b.sent_by_host},
            {"failure", or_null(b.failure)},
            {"unknown_area", or_null(b.unknown_area)},
            {"does", b.does}};
}

// These gauge lines carry only where they stand and what state they are in; there are no boxes,
// areas or needles as in gauge_json.
json cockpit_json(const panel::ReportCockpit& c) {
    json gauges = json::array();
    for (const panel::ReportCockpitGauge& g : c.gauges)
        gauges.push_back({{"key", g.key},
                          {"line", g.line},
                          {"module", g.module},
                          {"gauge", or_null(g.gauge)},
                          {"state", g.state}});
    return {{"section", c.section}, {"gauges", gauges}};
}

json place_json(const panel::FindingPlace& p) {
    return {{"line", p.line}, {"column", p.column}, {"span", p.span}};
}

}  // namespace

// The finding's own fields and the gauge and window it belongs to are laid out flat in one object.
// Further places go into `also`, which is empty if there are none.
json finding_json(const panel::ReportFinding& r) {
    const panel::Finding& f = r.finding;
    json also = json::array();
    for (const panel::FindingPlace& p : f.also) also.push_back(place_json(p));
    // The severity is written as its name, so the enum's numbers can change without changing the
    // JSON. `fix` is an object with the file, the range to replace and the new text, or null when
    // the report offers none.
    return {{"file", f.file},
            {"line", f.line},
            {"column", f.column},
            {"span", f.span},
            {"severity", panel::severity_name(f.severity)},
            {"kind", f.kind},
            {"subject", f.subject},
            {"message", f.message},
            {"also", also},
            {"gauge", or_null(r.gauge)},
            {"window", or_null(r.window)},
            {"fix", r.fix ? json{{"file", r.fix->file},
                                 {"begin", r.fix->begin},
                                 {"end", r.fix->end},
                                 {"text", r.fix->text}}
                          : json(nullptr)}};
}

json report_json(const panel::PanelReport& report) {
    // As explicit arrays, so a report without buttons or findings still gives [] for them.
    json modules = json::array(), windows = json::array(), gauges = json::array(),
         buttons = json::array(), cockpits = json::array(), findings = json::array();
    for (const auto& m : report.modules) modules.push_back(module_json(m));
    // Order and number must be kept, and windows that were not loaded must not be dropped:
    // `stacking` holds positions in this list, so leaving one out would make it point at the wrong
    // windows.
    for (const auto& w : report.windows) windows.push_back(window_json(w));
    for (const auto& g : report.gauges) gauges.push_back(gauge_json(g));
    for (const auto& b : report.buttons) buttons.push_back(button_json(b));
    for (const auto& c : report.cockpits) cockpits.push_back(cockpit_json(c));
    for (const auto& f : report.findings) findings.push_back(finding_json(f));
    return {{"panel", report.panel},
            {"digest", report.digest},
            {"screen", {{"width", report.screen_width}, {"height", report.screen_height}}},
            {"modules", modules},
            {"windows", windows},
            {"stacking", report.stacking},
            {"gauges", gauges},
            {"buttons", buttons},
            {"cockpits", cockpits},
            {"findings", findings}};
}

}  // namespace panelhost::report
