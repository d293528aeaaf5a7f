// Seven-segment readouts as the radios show them: digits, a decimal point
// and a blank, each unlit segment still faintly visible behind the glass.
#pragma once

#include <cairo.h>

#include <string>

#include "paint.h"

struct SegmentStyle {
    double height;  // of a digit, in pixels
    Rgb lit;
    Rgb unlit;
};

// The width `text` takes; a '.' takes a narrow cell.
double segment_text_width(const std::string& text, const SegmentStyle& style);
// Draws `text` (digits, '.', ' ' and '-') with its right edge at `right`
// and its digits' top at `top`.
void draw_segments(cairo_t* cr, const std::string& text, double right, double top,
                   const SegmentStyle& style);
