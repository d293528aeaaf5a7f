/*
 * Paints one window of a panel session through cairo onto a new surface and returns that surface.
 * The background or plate goes down first, then the gauges in the window's order, and for each a
 * flag records whether it was really drawn. The overlay passes run after all gauges, so that no
 * gauge hides a mark, and use those flags to choose what to mark. The helpers share one cairo
 * context; some leave colour, font or line width changed, so each sets what it needs before
 * drawing.
 */
#include "panel/window_renderer.h"

#include <algorithm>

#include "render/gauge_painter.h"
#include "vocabulary/help_ids.h"

namespace host::panel {
namespace {

struct Rgb {
    double r, g, b;
};

constexpr Rgb kTooltipColour{0.2, 0.85, 1};
constexpr Rgb kClickColour{1, 0.85, 0.1};
constexpr Rgb kCoveredColour{1, 0.15, 0.15};
constexpr Rgb kKeyColour{1, 1, 1};
constexpr Rgb kNotRunningColour{1, 0.55, 0.1};

void plate(cairo_t* c, PixelSize size) {
    cairo_set_source_rgb(c, 0.42, 0.43, 0.45);
    cairo_paint(c);
    cairo_set_source_rgb(c, 0.25, 0.26, 0.28);
    cairo_set_line_width(c, 2);
    // A stroke is centred on its path, so the inset of 1 keeps the 2-pixel border inside: in a
    // picture 100 wide the path runs from 1 to 99 and the ink from 0 to 100.
    cairo_rectangle(c, 1, 1, size.width - 2, size.height - 2);
    cairo_stroke(c);
}

void struck_out(cairo_t* c, const Rect& r) {
    cairo_save(c);
    cairo_set_source_rgb(c, 0.9, 0.1, 0.1);
    cairo_set_line_width(c, 2);
    cairo_rectangle(c, r.x, r.y, r.width, r.height);
    // Each move_to begins a new subpath, so the box and both diagonals go into one stroke without
    // lines joining them.
    cairo_move_to(c, r.x, r.y);
    cairo_line_to(c, r.x + r.width, r.y + r.height);
    cairo_move_to(c, r.x + r.width, r.y);
    cairo_line_to(c, r.x, r.y + r.height);
    cairo_stroke(c);
    cairo_restore(c);
}

// x and y are the top left corner of the dark bar behind the text, not the text's baseline.
void caption(cairo_t* c, double x, double y, const std::string& text, Rgb colour) {
    cairo_select_font_face(c, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(c, 9);
    cairo_text_extents_t e;
    // The bar's width comes from this measurement, so the font and size have to be set before it.
    cairo_text_extents(c, text.c_str(), &e);
    cairo_set_source_rgba(c, 0, 0, 0, 0.7);
    cairo_rectangle(c, x, y, e.x_advance + 4, 12);
    cairo_fill(c);
    cairo_set_source_rgb(c, colour.r, colour.g, colour.b);
    // cairo places text by its baseline, hence 9.5 down in a bar 12 high.
    cairo_move_to(c, x + 2, y + 9.5);
    cairo_show_text(c, text.c_str());
}

void outline(cairo_t* c, const Rect& r, Rgb colour, double width, bool dashed) {
    cairo_save(c);
    cairo_set_source_rgb(c, colour.r, colour.g, colour.b);
    cairo_set_line_width(c, width);
    // The dash pattern is part of the saved state; without the restore below, later strokes would
    // come out dashed too.
    if (dashed) {
        const double dash[] = {3, 2};
        cairo_set_dash(c, dash, 2, 0);
    }
    // The half pixel puts a 1-wide line exactly on whole pixels: a box at 10, 20 wide, gives a
    // path from 10.5 to 29.5 and ink from 10 to 30. Boxes narrower than 1 are held at 0 instead of
    // going negative.
    cairo_rectangle(c, r.x + 0.5, r.y + 0.5, std::max(0.0, r.width - 1),
                    std::max(0.0, r.height - 1));
    cairo_stroke(c);
    cairo_restore(c);
}

void overlay_areas(cairo_t* c, const LiveGauge& g) {
    for (size_t a = 0; a < g.areas.size(); ++a) {
        const MouseArea& area = g.areas[a];
        // area_covered may be shorter than areas; an area without an entry counts as not covered.
        const bool covered = a < g.area_covered.size() && g.area_covered[a];
        // Covered takes precedence over clickable, and the dashes still tell an area that cannot
        // be clicked.
        const Rgb colour = covered ? kCoveredColour : area.clickable ? kClickColour : kTooltipColour;
        outline(c, area.in_window, colour, covered ? 2 : 1, !area.clickable);
        if (!vocabulary::is_help_id(area.help_id)) continue;
        // The number alone where the whole label would run into the next
        // gauge's.
        std::string label = vocabulary::help_id_label(area.help_id);
        // Reckons 6 pixels a character and lets the text overrun by 24: an area 40 wide takes 10
        // characters (60 against 64), while 11 (66) fall back to the number.
        if (label.size() * 6 > area.in_window.width + 24) label = std::to_string(area.help_id);
        caption(c, area.in_window.x, area.in_window.y + area.in_window.height + 1, label,
                kTooltipColour);
    }
}

}  // namespace

std::string_view not_running_label(NotRunning state) {
    switch (state) {
        case NotRunning::running:
            return "running";
        case NotRunning::module_not_found:
            return "module not found";
        case NotRunning::gauge_not_found:
            return "gauge not found";
        case NotRunning::xml:
            return "XML";
        case NotRunning::not_run:
            return "not run";
        case NotRunning::stopped:
            return "stopped";
    }
    // Every case returns, so only a value that none of them names gets here.
    return "";
}

Result<render::Surface> draw_window(const PanelSession& session, const LiveWindow& window,
                                    bool overlay) {
    const SceneWindow& scene = *window.scene;
    const PixelSize size = scene.geometry.pixels;
    if (size.width <= 0)
        return Error::in(session.scene().config_path(),
                         scene.name + " has no size to be drawn at (neither a readable "
                                      "background nor size_mm=width,height)");
    auto picture = render::make_surface(size.width, size.height);
    if (!picture) return picture.error();
    render::Context context(cairo_create(picture->get()));
    cairo_t* c = context.get();
    if (scene.background) {
        cairo_set_source_surface(c, scene.background.get(), 0, 0);
        cairo_paint(c);
    } else {
        plate(c, size);
    }

    // Runs parallel to window.gauges, so the loop must push exactly one entry per gauge, drawn or
    // not; the overlay indexes both with the same i.
    std::vector<bool> drawn;
    for (size_t id : window.gauges) {
        const LiveGauge& g = session.gauges()[id];
        bool shown = false;
        if (g.drawn()) {
            const render::GaugePose pose = g.pose();
            shown = bool(render::draw_gauge(c, *g.line->module, pose, g.box.x, g.box.y,
                                            g.box.width, g.box.height));
        }
        // What the simulator cannot run is not there; what failed here is
        // struck out.
        if (!shown && g.state == NotRunning::stopped) struck_out(c, g.box);
        drawn.push_back(shown);
    }

    if (overlay) {
        for (size_t i = 0; i < window.gauges.size(); ++i) {
            const LiveGauge& g = session.gauges()[window.gauges[i]];
            if (drawn[i]) overlay_areas(c, g);
            // A gauge that is drawn but not running gets both its mouse areas and the outline with
            // the reason.
            if (g.running() && drawn[i]) continue;
            outline(c, g.box, kNotRunningColour, 2, true);
            caption(c, g.box.x, g.box.y + g.box.height + 1, std::string(not_running_label(g.state)),
                    kNotRunningColour);
        }
        // A separate pass, so that the keys lie on top of every gauge's outlines and captions.
        for (size_t i = 0; i < window.gauges.size(); ++i) {
            const LiveGauge& g = session.gauges()[window.gauges[i]];
            caption(c, g.box.x, g.box.y - 13, g.line->label,
                    g.running() && drawn[i] ? kKeyColour : kNotRunningColour);
        }
    }
    // cairo may hold back drawing; the flush completes the pixels for a caller that reads the
    // surface's memory directly.
    cairo_surface_flush(picture->get());
    return std::move(picture).value();
}

}  // namespace host::panel
