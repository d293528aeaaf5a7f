// Lettering as every generator sets it: DejaVu Sans (or its monospaced
// face) with unhinted outlines, laid out letter by letter so that tracking
// can be added, and placed by its ink rather than by its baseline.
#pragma once

#include <cairo.h>

#include <string>

#include "bitmap_file.h"

struct Lettering {
    double size;  // font size in pixels
    bool bold = true;
    bool mono = false;
    double tracking = 0;  // extra pixels between letters
};

struct InkSize {
    double width;
    double height;
};

// The size of the ink of `text` (UTF-8); zero for text that leaves none.
InkSize measure_text(cairo_t* cr, const std::string& text, const Lettering& style);

// `text` drawn with its ink centred on (cx, cy). It leaves no current point,
// so the next shape does not start from the end of the text.
void draw_centred_text(cairo_t* cr, const std::string& text, const Lettering& style, double cx,
                       double cy, Rgb colour);
