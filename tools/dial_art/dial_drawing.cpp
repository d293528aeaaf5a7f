/*
 * Turns directions on a dial into Cairo paths and paints them. Marks go through along and bands
 * through cairo_angle, and both count degrees clockwise from straight up, so equal degrees line
 * up. fill_disc paints with the source already set; the mark and band helpers restore the context
 * afterwards, while fill_lit_disc leaves its gradient as the source.
 */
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

}  // namespace

Point pixel_centre(int x, int y) {
    return {x + 0.5, y + 0.5};
}

Point along(Point centre, double degrees, double radius) {
    // Y grows downwards, hence the minus: 90 degrees at radius 10 lands 10 to the right, 0 degrees
    // lands 10 above.
    return {centre.x + radius * std::sin(radians(degrees)),
            centre.y - radius * std::cos(radians(degrees))};
}

void fill_disc(cairo_t* cr, Point centre, double radius) {
    cairo_new_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
}

void fill_lit_disc(cairo_t* cr, Point centre, double radius, Rgb light, Rgb dark) {
    cairo_pattern_t* metal = cairo_pattern_create_linear(centre.x - radius, centre.y - radius,
                                                         centre.x + radius, centre.y + radius);
    add_colour_stop(metal, 0, light);
    add_colour_stop(metal, 1, dark);
    cairo_set_source(cr, metal);
    fill_disc(cr, centre, radius);
    // The context holds its own reference, so this drops only ours.
    cairo_pattern_destroy(metal);
}

void draw_radial_mark(cairo_t* cr, Point centre, double degrees, double inner, double outer,
                      double width, Rgb colour) {
    const Point from = along(centre, degrees, inner);
    const Point to = along(centre, degrees, outer);
    cairo_save(cr);
    set_colour(cr, colour);
    cairo_set_line_width(cr, width);
    // Butt caps end the mark exactly at inner and outer.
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
    // The inner edge runs backwards so that the closed path encloses just the band.
    cairo_arc_negative(cr, centre.x, centre.y, inner, cairo_angle(to_degrees),
                       cairo_angle(from_degrees));
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Half the box's projection onto the direction: a 20 by 10 box reaches 5 upwards, 10 sideways and
// about 10.6 at 45 degrees.
double reach_towards(InkSize box, double degrees) {
    return (std::fabs(std::sin(radians(degrees))) * box.width +
            std::fabs(std::cos(radians(degrees))) * box.height) /
           2;
}

void add_disc(std::vector<bool>& mask, int width, Point centre, double radius) {
    // The height is derived, so width must be the mask's own row length and not zero.
    const int height = int(mask.size()) / width;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = x + 0.5 - centre.x, dy = y + 0.5 - centre.y;
            if (dx * dx + dy * dy <= radius * radius) mask[size_t(y) * width + x] = true;
        }
    }
}
