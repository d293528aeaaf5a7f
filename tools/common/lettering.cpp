#include "lettering.h"

#include <algorithm>
#include <cmath>

#include "cairo_colour.h"

namespace {

void select_font(cairo_t* cr, const Lettering& style) {
    cairo_select_font_face(cr, style.mono ? "DejaVu Sans Mono" : "DejaVu Sans",
                           CAIRO_FONT_SLANT_NORMAL,
                           style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, style.size);
    // Unhinted outlines at exact positions: lettering sits where it is put,
    // in the same pixels on every machine with the same fonts, whatever its
    // font configuration says.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Where the ink of a run lies, from the run's origin.
struct Ink {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// Lays the text out glyph by glyph so that tracking can be added, drawing it
// from (origin_x, origin_y) when `draw` is set; returns the ink of the run.
Ink run_text(cairo_t* cr, const std::string& text, const Lettering& style, double origin_x,
             double origin_y, bool draw) {
    double pen = 0;
    double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    for (size_t i = 0; i < text.size();) {
        // One UTF-8 sequence: the lead byte and its continuation bytes.
        size_t end = i + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        const std::string glyph = text.substr(i, end - i);
        i = end;
        cairo_text_extents_t e;
        cairo_text_extents(cr, glyph.c_str(), &e);
        if (e.width > 0) {
            left = std::min(left, pen + e.x_bearing);
            right = std::max(right, pen + e.x_bearing + e.width);
            top = std::min(top, e.y_bearing);
            bottom = std::max(bottom, e.y_bearing + e.height);
        }
        if (draw) {
            cairo_move_to(cr, origin_x + pen, origin_y);
            cairo_show_text(cr, glyph.c_str());
        }
        pen += e.x_advance + (i < text.size() ? style.tracking : 0);
    }
    // Showing text leaves a current point; the next shape must not start from it.
    cairo_new_path(cr);
    if (left > right) return {};
    return {left, top, right - left, bottom - top};
}

}  // namespace

InkSize measure_text(cairo_t* cr, const std::string& text, const Lettering& style) {
    cairo_save(cr);
    select_font(cr, style);
    const Ink ink = run_text(cr, text, style, 0, 0, false);
    cairo_restore(cr);
    return {ink.width, ink.height};
}

void draw_centred_text(cairo_t* cr, const std::string& text, const Lettering& style, double cx,
                       double cy, Rgb colour) {
    cairo_save(cr);
    select_font(cr, style);
    const Ink ink = run_text(cr, text, style, 0, 0, false);
    set_colour(cr, colour);
    run_text(cr, text, style, cx - ink.x - ink.width / 2, cy - ink.y - ink.height / 2, true);
    cairo_restore(cr);
}
