#include "dial_drawing.h"

#include <cmath>
#include <numbers>

namespace {

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// Cairo measures angles clockwise from the +x axis (y points down).
double cairo_angle(double degrees_from_up) {
    return radians(degrees_from_up - 90);
}

void select_font(cairo_t* cr, const Lettering& style) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, style.size);
    // Unhinted outlines at exact positions, so lettering sits where it is put.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Lays the text out glyph by glyph so that tracking can be added; returns the
// ink extents of the whole run drawn from the origin.
cairo_text_extents_t path_text(cairo_t* cr, const char* text, const Lettering& style, Point origin,
                               bool draw) {
    double pen = 0;
    double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    for (const char* c = text; *c; ++c) {
        const char glyph[2] = {*c, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, glyph, &e);
        if (e.width > 0) {
            left = std::fmin(left, pen + e.x_bearing);
            right = std::fmax(right, pen + e.x_bearing + e.width);
            top = std::fmin(top, e.y_bearing);
            bottom = std::fmax(bottom, e.y_bearing + e.height);
        }
        if (draw) {
            cairo_move_to(cr, origin.x + pen, origin.y);
            cairo_show_text(cr, glyph);
        }
        pen += e.x_advance + (c[1] ? style.tracking : 0);
    }
    cairo_text_extents_t ink{};
    ink.x_bearing = left;
    ink.y_bearing = top;
    ink.width = right - left;
    ink.height = bottom - top;
    return ink;
}

}  // namespace

Point pixel_centre(int x, int y) {
    return {x + 0.5, y + 0.5};
}

Point along(Point centre, double degrees, double radius) {
    return {centre.x + radius * std::sin(radians(degrees)),
            centre.y - radius * std::cos(radians(degrees))};
}

void set_colour(cairo_t* cr, Rgb colour, double alpha) {
    cairo_set_source_rgba(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, alpha);
}

void fill_disc(cairo_t* cr, Point centre, double radius) {
    cairo_new_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
}

void fill_lit_disc(cairo_t* cr, Point centre, double radius, Rgb light, Rgb dark) {
    cairo_pattern_t* metal = cairo_pattern_create_linear(centre.x - radius, centre.y - radius,
                                                         centre.x + radius, centre.y + radius);
    cairo_pattern_add_color_stop_rgb(metal, 0, light.r / 255.0, light.g / 255.0, light.b / 255.0);
    cairo_pattern_add_color_stop_rgb(metal, 1, dark.r / 255.0, dark.g / 255.0, dark.b / 255.0);
    cairo_set_source(cr, metal);
    fill_disc(cr, centre, radius);
    cairo_pattern_destroy(metal);
}

void draw_radial_mark(cairo_t* cr, Point centre, double degrees, double inner, double outer,
                      double width, Rgb colour) {
    const Point from = along(centre, degrees, inner);
    const Point to = along(centre, degrees, outer);
    cairo_save(cr);
    set_colour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void fill_arc_band(cairo_t* cr, Point centre, double from_degrees, double to_degrees, double inner,
                   double outer, Rgb colour) {
    cairo_save(cr);
    set_colour(cr, colour);
    cairo_new_path(cr);
    cairo_arc(cr, centre.x, centre.y, outer, cairo_angle(from_degrees), cairo_angle(to_degrees));
    cairo_arc_negative(cr, centre.x, centre.y, inner, cairo_angle(to_degrees),
                       cairo_angle(from_degrees));
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

TextBox measure_text(cairo_t* cr, const char* text, const Lettering& style) {
    cairo_save(cr);
    select_font(cr, style);
    const cairo_text_extents_t ink = path_text(cr, text, style, {0, 0}, false);
    cairo_restore(cr);
    return {ink.width, ink.height};
}

void draw_centred_text(cairo_t* cr, Point at, const char* text, const Lettering& style,
                       Rgb colour) {
    cairo_save(cr);
    select_font(cr, style);
    set_colour(cr, colour);
    const cairo_text_extents_t ink = path_text(cr, text, style, {0, 0}, false);
    const Point origin = {at.x - ink.x_bearing - ink.width / 2,
                          at.y - ink.y_bearing - ink.height / 2};
    path_text(cr, text, style, origin, true);
    cairo_restore(cr);
}

double reach_towards(TextBox box, double degrees) {
    return (std::fabs(std::sin(radians(degrees))) * box.width +
            std::fabs(std::cos(radians(degrees))) * box.height) /
           2;
}

void add_disc(std::vector<bool>& mask, int width, Point centre, double radius) {
    const int height = int(mask.size()) / width;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = x + 0.5 - centre.x, dy = y + 0.5 - centre.y;
            if (dx * dx + dy * dy <= radius * radius) mask[size_t(y) * width + x] = true;
        }
    }
}
