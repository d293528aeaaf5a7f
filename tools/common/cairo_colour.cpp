/*
 * Scales 8-bit channels to Cairo's range of 0 to 1; the divisor is 255.0 because integer division
 * would turn every value below 255 into 0.
 */
#include "cairo_colour.h"

void set_colour(cairo_t* cr, Rgb colour, double alpha) {
    cairo_set_source_rgba(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, alpha);
}

void add_colour_stop(cairo_pattern_t* gradient, double offset, Rgb colour) {
    cairo_pattern_add_color_stop_rgb(gradient, offset, colour.r / 255.0, colour.g / 255.0,
                                     colour.b / 255.0);
}
