// Drawing helpers that both dials use: polar placement about a needle's
// turning point, scale marks, figures set round a scale and round masks.
#pragma once

#include <cairo.h>

#include <vector>

#include "bitmap_file.h"
#include "cairo_colour.h"
#include "lettering.h"

struct Point {
    double x;
    double y;
};

// Where Cairo draws the centre of a bitmap pixel.
Point pixel_centre(int x, int y);

// The point at `radius` from `centre` in the direction `degrees`, clockwise
// from straight up.
Point along(Point centre, double degrees, double radius);

void fill_disc(cairo_t* cr, Point centre, double radius);

// A disc of metal lit from the upper left: `light` there, `dark` at the
// lower right.
void fill_lit_disc(cairo_t* cr, Point centre, double radius, Rgb light, Rgb dark);

// A straight mark on the line from `centre` in the direction `degrees`.
void draw_radial_mark(cairo_t* cr, Point centre, double degrees, double inner, double outer,
                      double width, Rgb colour);

// A band between two directions, clockwise from `from_degrees`.
void fill_arc_band(cairo_t* cr, Point centre, double from_degrees, double to_degrees, double inner,
                   double outer, Rgb colour);

// How far a box reaches from its centre in the direction `degrees`: lets
// figures keep an even gap from their marks all round a scale.
double reach_towards(InkSize box, double degrees);

// Pixels whose centres lie within `radius` of `centre`, added to `mask`.
void add_disc(std::vector<bool>& mask, int width, Point centre, double radius);
