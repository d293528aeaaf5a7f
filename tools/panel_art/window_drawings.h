// Each window's own drawing, under its gauges' plates and mounts. Each adds
// to `fixtures` the boxes of what it draws that no gauge, label or plate may
// cover: its lights, keys, displays, lettering and screws.
#pragma once

#include <cairo.h>

#include <vector>

#include "paint.h"
#include "panel_layout.h"

using Fixtures = std::vector<Box>;

void draw_main_panel(cairo_t* cr, const LayoutWindow& window, Fixtures& fixtures);
void draw_gps_unit(cairo_t* cr, const LayoutWindow& window, Fixtures& fixtures);
void draw_radio_stack(cairo_t* cr, const LayoutWindow& window, Fixtures& fixtures);
void draw_overhead(cairo_t* cr, const LayoutWindow& window, Fixtures& fixtures);
void draw_throttle_quadrant(cairo_t* cr, const LayoutWindow& window, Fixtures& fixtures);

// What every pop-up window has: painted metal in a raised frame, and a
// title placard at the top left. Returns the area inside the frame, below
// the title.
Box draw_subwindow_frame(cairo_t* cr, const LayoutWindow& window, Fixtures& fixtures);

// A screw, kept clear of gauges.
void fixed_screw(cairo_t* cr, double cx, double cy, double radius, double turn, Fixtures& fixtures);
