// Our 8-bit colours as Cairo sources and gradient stops.
#pragma once

#include <cairo.h>

#include "bitmap_file.h"

void set_colour(cairo_t* cr, Rgb colour, double alpha = 1);
void add_colour_stop(cairo_pattern_t* gradient, double offset, Rgb colour);
