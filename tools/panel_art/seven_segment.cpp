/*
 * Paints text as seven-segment cells that end at a given right edge. draw_segments measures the
 * whole text, steps back by that width and then paints cell by cell, while digit turns a mask of
 * segments into bars. Measuring and drawing must step by the same cell widths, or the text would
 * miss its right edge.
 */
#include "seven_segment.h"

#include <array>

namespace {

// Segments a to g, clockwise from the top, then the middle bar.
constexpr std::array<unsigned char, 10> kDigits = {
    0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
    0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111,
};
// Bit 0 is segment a and bit 6 is g: 0b0000110 lights b and c for a 1, and this lights the middle
// bar alone.
constexpr unsigned char kDash = 0b1000000;

double cell_width(const SegmentStyle& s) {
    return s.height * 0.68;
}

// A decimal point takes a narrow cell of its own.
double point_width(const SegmentStyle& s) {
    return s.height * 0.28;
}

// A bar with pointed ends from (x0, y0) to (x1, y1), horizontal or vertical.
void bar(cairo_t* cr, double x0, double y0, double x1, double y1, double thick) {
    // This only adds to the current path, and the caller fills it. The ends must run left to right
    // or top to bottom, as the points are cut inwards by h.
    const double h = thick / 2;
    if (y0 == y1) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x0 + h, y0 - h);
        cairo_line_to(cr, x1 - h, y1 - h);
        cairo_line_to(cr, x1, y1);
        cairo_line_to(cr, x1 - h, y1 + h);
        cairo_line_to(cr, x0 + h, y0 + h);
    } else {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x0 + h, y0 + h);
        cairo_line_to(cr, x1 + h, y1 - h);
        cairo_line_to(cr, x1, y1);
        cairo_line_to(cr, x1 - h, y1 - h);
        cairo_line_to(cr, x0 - h, y0 + h);
    }
    cairo_close_path(cr);
}

void digit(cairo_t* cr, unsigned char segments, double left, double top, const SegmentStyle& s) {
    // At height 100 a digit is 53 wide in its cell of 68, with bars 15 thick and each end drawn
    // back 4.5 to leave gaps at the corners.
    const double w = cell_width(s) * 0.78, t = s.height * 0.15, g = t * 0.3;
    const double x0 = left + t / 2, x1 = left + w - t / 2;
    const double y0 = top + t / 2, ym = top + s.height / 2, y1 = top + s.height - t / 2;
    // Each segment's ends, in the order a b c d e f g.
    const double ends[7][4] = {
        {x0 + g, y0, x1 - g, y0}, {x1, y0 + g, x1, ym - g}, {x1, ym + g, x1, y1 - g},
        {x0 + g, y1, x1 - g, y1}, {x0, ym + g, x0, y1 - g}, {x0, y0 + g, x0, ym - g},
        {x0 + g, ym, x1 - g, ym},
    };
    // Unlit segments go first, so lit ones paint over them where edges touch. cairo_fill empties
    // the path, which keeps the two passes apart.
    for (int lit = 0; lit < 2; ++lit) {
        for (int i = 0; i < 7; ++i) {
            if (bool(segments >> i & 1) != bool(lit)) continue;
            bar(cr, ends[i][0], ends[i][1], ends[i][2], ends[i][3], t);
        }
        set_colour(cr, lit ? s.lit : s.unlit);
        cairo_fill(cr);
    }
}

}  // namespace

double segment_text_width(const std::string& text, const SegmentStyle& style) {
    double width = 0;
    for (char c : text) width += c == '.' ? point_width(style) : cell_width(style);
    return width;
}

void draw_segments(cairo_t* cr, const std::string& text, double right, double top,
                   const SegmentStyle& style) {
    cairo_save(cr);
    // At height 100, "12.5" takes 3 * 68 + 28 = 232 pixels.
    double left = right - segment_text_width(text, style);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            const double d = style.height * 0.16;
            set_colour(cr, style.lit);
            cairo_rectangle(cr, left - d * 0.3, top + style.height - d, d, d);
            cairo_fill(cr);
            left += point_width(style);
            continue;
        }
        // Any other character, a space included, keeps a full cell with all seven segments unlit.
        const unsigned char segments = c >= '0' && c <= '9' ? kDigits[size_t(c - '0')]
                                       : c == '-'           ? kDash
                                                            : 0;
        digit(cr, segments, left, top, style);
        left += cell_width(style);
    }
    cairo_restore(cr);
}
