#include "panel/geometry_findings.h"

#include <cmath>
#include <optional>
#include <string>

#include "config/text_columns.h"
#include "core/number_text.h"
#include "panel/scene_kinds.h"

namespace host::panel {
namespace {

// Less than this many units (or, for windows, pixels) past an edge is the
// rounding of a size taken from a bitmap's aspect.
constexpr double kGaugeSlack = 0.5;
constexpr double kWindowSlack = 1;

// "31 units", "1 unit": at least one, since less is the rounding above.
std::string units(double value) {
    const double count = std::max(1.0, std::round(value));
    return number_text(count) + (count == 1 ? " unit" : " units");
}

// "[Window00] (1024 x 300 units)", or without size_mm= "(1024 x 300, its
// background's pixels)".
std::string window_text(const SceneWindow& w) {
    const WindowGeometry& g = w.geometry;
    return "[" + w.name + "] (" + number_text(std::round(g.units_wide)) + " x " +
           number_text(std::round(g.units_high)) +
           (w.window->size_mm ? " units)" : ", its background's pixels)");
}

std::string gauge_text(const GaugeEntry& e) {
    return e.key.text + " (" + e.module.text + (e.gauge ? "!" + e.gauge->text : "") + ")";
}

// One axis of a gauge line: its position field, its size field if written.
struct Axis {
    const IntAt& position;
    const std::optional<IntAt>& size_field;
    double start, size, window;  // in units
    const char* low_edge;        // "left", "top"
    const char* high_edge;       // "right", "bottom"
    const char* larger;          // "wider", "taller"
    const char* extent;          // "wide", "high"
};

class GaugeChecks {
  public:
    GaugeChecks(const PanelConfig& config, std::vector<Finding>& out)
        : config_(config), out_(out) {}

    void check(const LiveGauge& g) {
        const SceneWindow& w = *g.window;
        const GaugeEntry& e = *g.line->entry;
        const WindowGeometry& geo = w.geometry;
        const bool size_known = g.own.width > 0 && g.own.height > 0;
        const double width = g.box.width / geo.pixels_per_unit_x();
        const double height = g.box.height / geo.pixels_per_unit_y();
        if (!size_known && (!e.width || !e.height)) assumed_size(g);
        const Axis axes[] = {
            {e.x, e.width, double(e.x.value), width, geo.units_wide, "left", "right", "wider",
             "wide"},
            {e.y, e.height, double(e.y.value), height, geo.units_high, "top", "bottom", "taller",
             "high"},
        };
        // A size the tool stood in for says nothing of where the gauge ends.
        auto sized = [&](const Axis& a) { return size_known || a.size_field.has_value(); };
        for (const Axis& a : axes) {
            // Wholly beyond one edge: never seen.
            if (a.start >= a.window || (sized(a) && a.start + a.size <= 0)) {
                const bool beyond = a.start >= a.window;
                add(a.position, kinds::kGaugeOutsideWindow,
                    gauge_text(e) + " lies wholly outside " + window_text(w) + ", " +
                        (beyond ? std::string("past its ") + a.high_edge
                                : std::string("before its ") + a.low_edge) +
                        " edge, so the simulator never shows it");
                return;
            }
        }
        for (const Axis& a : axes) {
            const IntAt& size_at = a.size_field ? *a.size_field : a.position;
            if (sized(a) && a.size > a.window + kGaugeSlack) {
                add(size_at, kinds::kGaugeLargerThanWindow,
                    gauge_text(e) + " is " + units(a.size) + " " + a.extent + ", " + a.larger +
                        " than " + window_text(w) + ", which clips it");
                continue;
            }
            // Here the gauge is no larger than its window: moved in, it fits.
            if (a.start < 0)
                add(a.position, kinds::kGaugeNegativePosition,
                    gauge_text(e) + " starts at " + a.position.text + ", " + units(-a.start) +
                        " before the " + a.low_edge + " edge of " + window_text(w) +
                        ", which clips it there")
                    .fix = moved_in(w, e, a.position, 0);
            else if (sized(a) && a.start + a.size > a.window + kGaugeSlack)
                add(size_at, kinds::kGaugePastWindow,
                    gauge_text(e) + " reaches " + units(a.start + a.size - a.window) +
                        " past the " + a.high_edge + " edge of " + window_text(w) +
                        ", which clips it there")
                    .fix = moved_in(w, e, a.position, std::max(0.0, std::floor(a.window - a.size)));
        }
    }

  private:
    Finding& add(const IntAt& field, std::string_view kind, std::string message) {
        Finding& f = out_.emplace_back(
            config_.finding_at(field.at, Severity::warning, std::string(kind), std::move(message)));
        f.span = character_count(field.text);
        return f;
    }

    // The one fix of a gauge that reaches past one edge and fits its
    // window: its x or y set where the box ends at the far edge, or starts
    // at the near one; its size stays as written.
    static Fix moved_in(const SceneWindow& w, const GaugeEntry& e, const IntAt& position,
                        double to) {
        const GaugeField field = &position == &e.x ? GaugeField::x : GaugeField::y;
        return Fix{{SetGaugeField{w.name, e.key.text, field, Expected::value(position.text),
                                  std::to_string(static_cast<long long>(to)), std::nullopt}}};
    }

    // Said where the size would be written: after the last number there is.
    void assumed_size(const LiveGauge& g) {
        const GaugeEntry& e = *g.line->entry;
        std::optional<double> w, h;
        if (e.width) w = e.width->value;
        if (e.height) h = e.height->value;
        const StandInSize side = stand_in_size(w, h);
        const IntAt& last = e.height ? *e.height : e.width ? *e.width : e.y;
        const SourcePos after{last.at.line, last.at.column + character_count(last.text)};
        const std::string missing = !e.width && !e.height ? "no width and height"
                                    : !e.height           ? "no height"
                                                          : "no width";
        const std::string why = g.state == NotRunning::module_not_found ? "its module is not found"
                                : g.state == NotRunning::gauge_not_found
                                    ? "its gauge is not found"
                                    : "its gauge has no bitmap";
        out_.push_back(config_.finding_at(
            after, Severity::note, std::string(kinds::kGaugeSizeAssumed),
            gauge_text(e) + " gives " + missing + ", and " + why +
                " to take its size from: the tool marks its place with a box of " +
                number_text(side.width) + " x " + number_text(side.height) + " units"));
    }

    const PanelConfig& config_;
    std::vector<Finding>& out_;
};

// Which of a window's keys places it on the screen, for one axis.
std::optional<std::pair<SourcePos, int>> placing_field(const PanelWindow& p, bool horizontal) {
    auto at = [](const DecimalAt& d) { return std::pair(d.at, character_count(d.text)); };
    if (p.window_pos) return at(horizontal ? p.window_pos->x : p.window_pos->y);
    if (p.window_size) return at(horizontal ? p.window_size->x : p.window_size->y);
    if (p.position) return std::pair(p.position->at, character_count(p.position->text));
    return std::nullopt;
}

void check_window(const PanelConfig& config, const ScreenWindow& s, PixelSize screen,
                  std::vector<Finding>& out) {
    const SceneWindow& w = *s.window->scene;
    const PanelWindow& p = *w.window;
    // Fractions that place it whole are the reader's to check.
    if (p.window_pos && p.window_size) return;
    const Rect& r = s.on_screen;
    struct Edge {
        double past;
        const char* name;
        bool horizontal;
    };
    const Edge edges[] = {{-r.x, "left", true},
                          {r.x + r.width - screen.width, "right", true},
                          {-r.y, "top", false},
                          {r.y + r.height - screen.height, "bottom", false}};
    for (const Edge& e : edges) {
        if (e.past <= kWindowSlack) continue;
        const auto field = placing_field(p, e.horizontal);
        const SourcePos at = field ? field->first : p.section.at;
        Finding& f = out.emplace_back(config.finding_at(
            at, Severity::warning, std::string(kinds::kWindowPastScreen),
            "[" + w.name + "] reaches " + number_text(std::round(e.past)) + " pixels past the " +
                e.name + " edge of the " + std::to_string(screen.width) + " x " +
                std::to_string(screen.height) + " screen: it lies at " +
                number_text(std::round(r.x)) + ", " + number_text(std::round(r.y)) + ", " +
                number_text(std::round(r.width)) + " x " + number_text(std::round(r.height)) +
                (p.window_size ? "" : ", its picture's size") +
                (p.window_size_ratio && !p.window_size ? " times window_size_ratio" : "")));
        f.span = field ? field->second : character_count(w.name) + 2;
    }
}

}  // namespace

std::vector<Finding> geometry_findings(const PanelSession& session, const ScreenLayout& screen) {
    const PanelConfig& config = session.scene().config();
    std::vector<Finding> out;
    GaugeChecks gauges(config, out);
    for (const LiveGauge& g : session.gauges())
        if (g.window->drawing != WindowDrawing::none) gauges.check(g);
    for (const ScreenWindow& s : screen.windows) check_window(config, s, screen.screen, out);
    sort_findings(out);
    return out;
}

}  // namespace host::panel
