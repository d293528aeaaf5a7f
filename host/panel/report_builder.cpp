/*
 * Flattens the live session, the window graph and the screen layout into a PanelReport of plain
 * values. build_report drives it: modules first, then windows, then what refers to them by
 * position or name (stacking, gauges), then buttons, cockpits and findings. The helpers above it
 * each turn one source object into one report entry. Findings from four sources are joined and
 * sorted before each is tied to a gauge or a window.
 */
#include "panel/report_builder.h"

#include <algorithm>

#include "config/document_edits.h"
#include "panel/window_renderer.h"
#include "platform/content_digest.h"
#include "records/record_layout.h"
#include "vocabulary/window_idents.h"

namespace host::panel {
namespace {

ReportBox box_of(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// A window without an ident is labelled as the main panel. window_of falls back to the same
// number, so the label and the number in a report entry agree.
std::string ident_label(const PanelWindow& w) {
    if (!w.ident) return vocabulary::window_ident_label(vocabulary::kMainPanel);
    return w.ident->label();
}

ReportWindow window_of(const PanelSession& session, const PanelWindow& section,
                       const ScreenLayout& screen) {
    ReportWindow w;
    w.section = section.section.text;
    w.number = section.number;
    w.loaded = section.loaded;
    if (section.ident) {
        w.ident = section.ident->number;
        w.ident_written = section.ident->written.text;
    } else {
        w.ident = vocabulary::kMainPanel;
    }
    w.ident_label = ident_label(section);
    if (section.title) w.title = section.title->text;
    w.shift_key = section.shift_key;
    // The lookup goes by number alone, so the loaded test keeps a section that was not loaded from
    // showing the live window of another section with its number. Without a live window, the
    // fields below keep their defaults.
    if (const LiveWindow* live = session.window(section.number); live && section.loaded) {
        w.visible_at_start = live->open_at_start;
        switch (live->scene->drawing) {
            case WindowDrawing::background:
                w.drawn = "background";
                break;
            case WindowDrawing::plate:
                w.drawn = "plate";
                break;
            case WindowDrawing::none:
                // Here drawn stays unset and not_drawn carries the reason instead.
                w.not_drawn = live->scene->not_drawn;
                break;
        }
        w.width = live->scene->geometry.pixels.width;
        w.height = live->scene->geometry.pixels.height;
        w.background = live->scene->background_file;
        // These are positions in session.gauges(), so they hold for report.gauges only while
        // build_report adds the gauges in that same order.
        w.gauges = live->gauges;
        for (const ScreenWindow& s : screen.windows)
            if (s.window == live) w.on_screen = box_of(s.on_screen);
    }
    return w;
}

// Needs a line with an entry; the header may be missing, and then no layout is given.
// window_on_screen is empty for a window that the screen layout left out, and the gauge then has
// no box on the screen.
ReportGauge gauge_of(const LiveGauge& g, const std::optional<ReportBox>& window_on_screen,
                     const WindowGeometry& geometry) {
    const GaugeEntry& e = *g.line->entry;
    ReportGauge r;
    r.id = g.id;
    r.window = g.window->name;
    r.key = e.key.text;
    r.line = e.key.at.line;
    r.module = e.module.text;
    if (e.gauge) r.gauge = e.gauge->text;
    if (e.parameters) {
        r.parameters = e.parameters->text;
        r.parameters_column = e.parameters->at.column;
    }
    r.state = std::string(not_running_label(g.state));
    if (g.failure) r.failure = g.failure->text();
    r.box = box_of(g.box);
    // The gauge's box is in window pixels, so it is scaled by how much the window is stretched,
    // then moved by the window's corner. A window 640 pixels wide shown 1280 wide gives sx 2: a
    // gauge at x 100, 50 wide, starts 200 from the window's left edge and is 100 wide. The size
    // tests keep the divisions from dividing by zero.
    if (window_on_screen && geometry.pixels.width > 0 && geometry.pixels.height > 0) {
        const double sx = window_on_screen->width / geometry.pixels.width;
        const double sy = window_on_screen->height / geometry.pixels.height;
        r.on_screen = ReportBox{window_on_screen->x + g.box.x * sx,
                                window_on_screen->y + g.box.y * sy, g.box.width * sx,
                                g.box.height * sy};
    }
    if (g.line->header) r.layout = g.line->header->header_version;
    r.face = g.face;
    r.bitmap_width = g.own.width;
    r.bitmap_height = g.own.height;
    for (size_t a = 0; a < g.areas.size(); ++a) {
        const MouseArea& m = g.areas[a];
        // The values follow the field order of the report's area type. An area past the end of
        // area_covered counts as not covered. The event id is given only for a clickable area
        // without a click function; otherwise it is 0.
        r.areas.push_back({m.kind == layout::mouse_rect::kind_parent ? "parent" : "child",
                           m.own.x, m.own.y, m.own.width, m.own.height, m.clickable,
                           a < g.area_covered.size() && g.area_covered[a], m.help_id,
                           m.clickable && !m.click_fn ? m.event_id : 0});
    }
    const AreaMap hits = area_map(g.areas, g.own);
    r.hits = {hits.xs, hits.ys, hits.tooltip, hits.click};
    for (const render::NeedleRange& n : g.needle_ranges)
        r.needles.push_back({0, n.low, n.high, n.reading_low, n.reading_high, n.value_unit,
                             n.reading_unit});
    // Ranges and needles are matched by position. The token starts as 0 above, and a range with no
    // needle at its position keeps that 0.
    for (size_t i = 0; i < r.needles.size() && i < g.needles.size(); ++i)
        r.needles[i].token = g.needles[i].needle->source.token;
    return r;
}

// Takes the header for granted: window_graph makes ButtonEffects only for running gauges whose
// header it has already read.
ReportButton button_of(const PanelSession& session, const ButtonEffects& b) {
    ReportButton r;
    const GaugeEntry& e = *b.gauge->line->entry;
    r.gauge = b.gauge->id;
    r.window = b.window->scene->name;
    r.key = e.key.text;
    r.gauge_name = b.gauge->line->header->gauge_name;
    r.line = e.key.at.line;
    r.closes_at_start = b.closes_at_start;
    for (const WindowEffect& effect : b.click) {
        ReportEffect e{std::string(action_name(effect.action)), effect.ident, {}};
        // One ident can belong to several windows, and each is listed; an effect whose list stays
        // empty reaches no window of the panel.
        for (const LiveWindow& w : session.windows())
            if (w.has_ident(effect.ident)) e.windows.push_back(w.scene->name);
        r.click.push_back(std::move(e));
    }
    r.other_events = b.other_events;
    r.sent_by_host = b.sent_by_host;
    r.failure = b.failure;
    r.unknown_area = b.unknown_area;
    r.does = describe(b, session);
    return r;
}

ReportCockpit cockpit_of(const SceneCockpit& c) {
    ReportCockpit r{c.name, {}};
    for (const SceneGauge& g : c.gauges) {
        const GaugeEntry& e = *g.entry;
        // As the session labels a window's lines (a module that cannot be
        // loaded is not found), but nothing here is run.
        const bool xml_folder = g.search && g.search->found && !holds_code(g.search->found->kind) &&
                                !g.search->gauges_unreadable;
        // The first case that holds wins. A readable folder that holds no code but lacks the gauge
        // gives "gauge not found"; the same folder with its gauges unreadable gives "module not
        // found", unless a module is there.
        const std::string state = g.xml_gauge              ? "XML"
                                  : g.header               ? "found"
                                  : g.module || xml_folder ? "gauge not found"
                                                           : "module not found";
        r.gauges.push_back({e.key.text, e.key.at.line, e.module.text,
                            e.gauge ? std::optional(e.gauge->text) : std::nullopt, state});
    }
    return r;
}

// The fix of a finding as one replacement of the file's bytes.
std::optional<ReportFix> fix_of(const PanelScene& scene, const Finding& f) {
    if (!f.fix) return std::nullopt;
    const PanelDocument& document = scene.document();
    auto replacement = fix_replacement(document, *f.fix);
    if (!replacement) return std::nullopt;
    // The span counts bytes of the file in its own encoding, while the text is converted to UTF-8,
    // so the text's length can differ from the number of bytes it takes up in the file.
    return ReportFix{scene.config_path(), replacement->span.begin, replacement->span.end,
                     utf8_of_panel_bytes(replacement->text, document.encoding())};
}

// Each finding goes beside what it concerns: the gauge whose line it is on,
// else the window whose section holds it.
ReportFinding placed(const PanelSession& session, const Finding& f) {
    ReportFinding r{f, {}, {}, fix_of(session.scene(), f)};
    for (const LiveGauge& g : session.gauges())
        if (g.line->entry->key.at.line == f.line) r.gauge = g.id;
    if (r.gauge || f.line == 0) return r;
    const SectionHeader* within = nullptr;
    for (const SectionHeader& header : session.scene().config().sections)
        if (header.name.at.line <= f.line) within = &header;
    // Other kinds of section, and a section marked as repeated, leave the finding without a
    // window.
    if (within && within->kind == SectionKind::window && !within->repeated)
        r.window = within->name.text;
    return r;
}

}  // namespace

// Notes are left out, so a report with notes alone counts 0.
int PanelReport::counted_findings() const {
    return int(std::count_if(findings.begin(), findings.end(), [](const ReportFinding& f) {
        return f.finding.severity != Severity::note;
    }));
}

PanelReport build_report(const PanelSession& session, const WindowGraph& graph,
                         const std::vector<Finding>& more_findings, const ScreenLayout& screen) {
    const PanelScene& scene = session.scene();
    PanelReport report;
    report.panel = scene.config_path();
    report.digest = sha256_hex(scene.document().bytes());
    report.screen_width = screen.screen.width;
    report.screen_height = screen.screen.height;
    for (const ModuleSearch& s : scene.module_searches()) {
        ReportModule m{s.module, s.refused, s.tried, {}, {}, {}, s.gauges};
        if (s.found) {
            m.found = s.found->path;
            m.kind = std::string(module_kind_name(s.found->kind));
        }
        for (const ModuleFile& other : s.also_found) m.also_found.push_back(other.path);
        report.modules.push_back(std::move(m));
    }
    for (const PanelWindow& section : scene.config().windows)
        report.windows.push_back(window_of(session, section, screen));
    // Stacking holds positions in report.windows, in the order of the screen layout, so the
    // windows must all be in place before this loop and must not be reordered after it.
    for (const ScreenWindow& s : screen.windows)
        for (size_t i = 0; i < report.windows.size(); ++i)
            if (report.windows[i].loaded && report.windows[i].number == s.window->scene->window->number)
                report.stacking.push_back(i);
    for (const LiveGauge& g : session.gauges()) {
        std::optional<ReportBox> on_screen;
        // The box comes from the report's own window entry, matched by section name, which is why
        // the gauges are added after the windows.
        for (const ReportWindow& w : report.windows)
            if (w.loaded && w.section == g.window->name) on_screen = w.on_screen;
        report.gauges.push_back(gauge_of(g, on_screen, g.window->geometry));
    }
    for (const ButtonEffects& b : graph.buttons) report.buttons.push_back(button_of(session, b));
    for (const SceneCockpit& c : scene.cockpits()) report.cockpits.push_back(cockpit_of(c));

    // A copy, since the other lists are appended to it and the whole is then sorted; the scene's
    // own findings stay as they were.
    std::vector<Finding> findings = scene.findings();
    findings.insert(findings.end(), session.findings().begin(), session.findings().end());
    findings.insert(findings.end(), more_findings.begin(), more_findings.end());
    findings.insert(findings.end(), graph.findings.begin(), graph.findings.end());
    sort_findings(findings);
    group_repeated_notes(findings);
    for (const Finding& f : findings) report.findings.push_back(placed(session, f));
    return report;
}

}  // namespace host::panel
