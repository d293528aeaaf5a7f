/*
 * Paints the pieces that the window drawings share, building larger parts from smaller ones:
 * plates and sunken boxes fill a rounded box and then bevel its rim. Shapes pass through the cairo
 * context: rounded_box only adds to the current path, and the fill or stroke after it uses that
 * path up, so a leftover path would be painted too. Saving and restoring the context keeps clips
 * and fill rules from leaking into later drawing, but does not cover the path. Later painting
 * hides earlier painting, so shadows come before the parts that cast them.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace {

// A repeatable value in [0, 1) for a pixel: the grain does not depend on
// any random number generator's state.
double grain_at(int x, int y, unsigned seed) {
    // Unsigned arithmetic wraps by definition, so the mixing gives the same bits on every machine.
    // The low 16 bits reach at most 65535, which keeps the result below 1.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFF) / 65536.0;
}

// The floor of 12 keeps grain from darkening metal to pure black, which is reserved for the
// windscreen: -3 becomes 12, and 300 becomes 255.
uint8_t clamp_channel(double v) {
    return uint8_t(std::clamp(std::lround(v), 12L, 255L));
}

// Fills the current path with a gradient along the line from (x0, y0) to (x1, y1).
void fill_gradient(cairo_t* cr, double x0, double y0, double x1, double y1,
                   std::initializer_list<Shade> shades) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const Shade& s : shades)
        cairo_pattern_add_color_stop_rgb(gradient, s.offset, s.r, s.g, s.b);
    // The caller gets its own source back afterwards, but its path is gone, since cairo_save does
    // not keep paths and cairo_fill clears them.
    cairo_save(cr);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(gradient);
}

}  // namespace

// Expects t from 0, giving a, to 1, giving b; outside that range a channel may not fit its byte.
// Channels 100 and 60 at 0.25 give 90.
Rgb mix(Rgb a, Rgb b, double t) {
    return {uint8_t(std::lround(a.r + (b.r - a.r) * t)),
            uint8_t(std::lround(a.g + (b.g - a.g) * t)),
            uint8_t(std::lround(a.b + (b.b - a.b) * t))};
}

void rounded_box(cairo_t* cr, Box b, double r) {
    const double pi = std::numbers::pi;
    // Starting a new sub-path stops cairo from drawing a line from an earlier point to the first
    // arc. The arcs then run clockwise from the top right corner, and cairo joins them with the
    // straight sides. The radius should not exceed half the shorter side, or the corners cross.
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.right() - r, b.y + r, r, -pi / 2, 0);
    cairo_arc(cr, b.right() - r, b.bottom() - r, r, 0, pi / 2);
    cairo_arc(cr, b.x + r, b.bottom() - r, r, pi / 2, pi);
    cairo_arc(cr, b.x + r, b.y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void fill_metal(cairo_t* cr, Box bounds, const MetalFinish& finish) {
    // The sheet is rounded outwards to whole pixels so that it covers the path's edges: bounds
    // from 2.5 to 10.2 give pixels 2 to 10, a width of 9.
    const int x0 = int(std::floor(bounds.x)), y0 = int(std::floor(bounds.y));
    const int width = int(std::ceil(bounds.right())) - x0;
    const int height = int(std::ceil(bounds.bottom())) - y0;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    unsigned char* data = cairo_image_surface_get_data(sheet);
    const int stride = cairo_image_surface_get_stride(sheet);
    for (int y = 0; y < height; ++y) {
        // The top colour is reached on the first row and the bottom colour on the last; a sheet
        // one row high would otherwise divide by zero.
        const Rgb base = mix(finish.top, finish.bottom, height > 1 ? double(y) / (height - 1) : 0);
        for (int x = 0; x < width; ++x) {
            // Fine grain, and a faint streak along the sheet as brushed paint has.
            const double fine = grain_at(x0 + x, y0 + y, finish.seed) - 0.5;
            // Dividing x by 7 gives seven neighbouring pixels the same value, which makes the
            // streak. The next seed keeps it independent of the fine grain.
            const double streak = grain_at((x0 + x) / 7, y0 + y, finish.seed + 1) - 0.5;
            // With a grain of 7 the two parts together move a channel by at most 5.6.
            const double d = finish.grain * (fine + 0.6 * streak);
            const uint32_t word = uint32_t(clamp_channel(base.r + d)) << 16 |
                                  uint32_t(clamp_channel(base.g + d)) << 8 |
                                  clamp_channel(base.b + d * 1.1);
            // This format holds a pixel as a native 32-bit word with red in bits 16 to 23, so the
            // word is copied whole. Rows are found by cairo's stride, since cairo decides their
            // length.
            std::memcpy(data + size_t(y) * stride + size_t(x) * 4, &word, 4);
        }
    }
    // The pixels were written behind cairo's back, and it must be told before the surface is used
    // as a source.
    cairo_surface_mark_dirty(sheet);
    // Grain is worked out from positions in the window, so the sheet is placed at the same origin.
    // It stays the context's source after the call, so callers must set a colour before painting
    // anything else.
    cairo_set_source_surface(cr, sheet, x0, y0);
    cairo_fill(cr);
    cairo_surface_destroy(sheet);
}

// Strokes the rim twice, each time clipped to one of the two triangles made by the diagonal from
// lower left to upper right. The outline is inset by half the line width, so the stroke stays
// inside the box.
void bevel(cairo_t* cr, Box b, double radius, bool raised, double width) {
    const Rgb light = {150, 160, 175}, dark = colours::kNearBlack;
    cairo_save(cr);
    cairo_set_line_width(cr, width);
    // Each edge in two halves: the upper left lit, the lower right shaded.
    const Box inner = {b.x + width / 2, b.y + width / 2, b.w - width, b.h - width};
    for (int half = 0; half < 2; ++half) {
        cairo_save(cr);
        cairo_new_path(cr);
        if (half == 0) {
            cairo_move_to(cr, b.x - 1, b.bottom() + 1);
            cairo_line_to(cr, b.x - 1, b.y - 1);
            cairo_line_to(cr, b.right() + 1, b.y - 1);
        } else {
            cairo_move_to(cr, b.right() + 1, b.y - 1);
            cairo_line_to(cr, b.right() + 1, b.bottom() + 1);
            cairo_line_to(cr, b.x - 1, b.bottom() + 1);
        }
        cairo_close_path(cr);
        cairo_clip(cr);
        rounded_box(cr, inner, std::max(0.0, radius - width / 2));
        // A raised part is light on its upper left half and dark on the other; a sunken one swaps
        // them.
        set_colour(cr, (half == 0) == raised ? light : dark, (half == 0) == raised ? 0.55 : 0.7);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void metal_plate(cairo_t* cr, Box plate, double radius, const MetalFinish& finish, bool raised,
                 double edge_width) {
    cairo_save(cr);
    rounded_box(cr, plate, radius);
    fill_metal(cr, plate, finish);
    // The bevel follows the metal, which would otherwise paint over it.
    bevel(cr, plate, radius, raised, edge_width);
    cairo_restore(cr);
}

void sunken_box(cairo_t* cr, Box b, double radius, Rgb inside, double edge_width) {
    cairo_save(cr);
    set_colour(cr, inside);
    rounded_box(cr, b, radius);
    cairo_fill(cr);
    bevel(cr, b, radius, false, edge_width);
    cairo_restore(cr);
}

void cast_shadow(cairo_t* cr, Box part, double radius, const Shadow& shadow) {
    cairo_save(cr);
    set_colour(cr, shadow.colour, shadow.alpha);
    // The shadow is the part's own shape, moved and with hard edges; only the strip that the part
    // leaves uncovered will show.
    rounded_box(cr, {part.x + shadow.dx, part.y + shadow.dy, part.w, part.h}, radius);
    cairo_fill(cr);
    cairo_restore(cr);
}

void cast_round_shadow(cairo_t* cr, double cx, double cy, double radius, const Shadow& shadow) {
    cairo_save(cr);
    set_colour(cr, shadow.colour, shadow.alpha);
    cairo_arc(cr, cx + shadow.dx, cy + shadow.dy, radius, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_restore(cr);
}

void fill_shaded_box(cairo_t* cr, Box b, double radius, std::initializer_list<Shade> shades) {
    rounded_box(cr, b, radius);
    // Boxes are shaded from top to bottom, whereas discs are shaded from upper left to lower
    // right.
    fill_gradient(cr, 0, b.y, 0, b.bottom(), shades);
}

void fill_lit_disc(cairo_t* cr, double cx, double cy, double radius,
                   std::initializer_list<Shade> shades) {
    cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
    fill_gradient(cr, cx - radius, cy - radius, cx + radius, cy + radius, shades);
}

void seam(cairo_t* cr, double x0, double y0, double x1, double y1) {
    const bool horizontal = std::fabs(y1 - y0) < std::fabs(x1 - x0);
    cairo_save(cr);
    cairo_set_line_width(cr, 1);
    set_colour(cr, colours::kGroove);
    // The half pixel centres a one-pixel line on whole pixels, which keeps it sharp: a seam at x
    // 306 fills the column from 306 to 307, and its light edge fills the next.
    cairo_move_to(cr, x0 + 0.5, y0 + 0.5);
    cairo_line_to(cr, x1 + 0.5, y1 + 0.5);
    cairo_stroke(cr);
    set_colour(cr, colours::kEdgeLight, 0.8);
    const double dx = horizontal ? 0 : 1, dy = horizontal ? 1 : 0;
    cairo_move_to(cr, x0 + 0.5 + dx, y0 + 0.5 + dy);
    cairo_line_to(cr, x1 + 0.5 + dx, y1 + 0.5 + dy);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void screw(cairo_t* cr, double cx, double cy, double radius, double turn) {
    cairo_save(cr);
    // The countersink, then the head lit from the upper left.
    set_colour(cr, colours::kGroove, 0.9);
    cairo_arc(cr, cx, cy, radius + 0.8, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    fill_lit_disc(cr, cx, cy, radius, {{0, 0.72, 0.74, 0.77}, {1, 0.30, 0.32, 0.35}});
    set_colour(cr, {28, 30, 34});
    // The lower limit keeps the slots of small screws visible; at a radius of 2.6 the formula
    // gives about 0.83.
    cairo_set_line_width(cr, std::max(0.8, radius * 0.32));
    // Two strokes at right angles make a cross slot, ending at 0.72 of the radius so that they
    // stay within the head.
    for (int arm = 0; arm < 2; ++arm) {
        const double a = turn + arm * std::numbers::pi / 2;
        const double r = radius * 0.72;
        cairo_move_to(cr, cx - r * std::cos(a), cy - r * std::sin(a));
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

Box text_box(cairo_t* cr, const std::string& text, const Lettering& style, double cx, double cy) {
    const InkSize ink = measure_text(cr, text, style);
    return {cx - ink.width / 2, cy - ink.height / 2, ink.width, ink.height};
}

void engrave(cairo_t* cr, const std::string& text, const Lettering& style, double cx, double cy) {
    // The dark copy goes first, slightly up and to the left, so its edge shows beside the light
    // letters and they look cut in.
    draw_centred_text(cr, text, style, cx - 0.4, cy - 0.6, colours::kGroove);
    draw_centred_text(cr, text, style, cx, cy, colours::kPlacard);
}

void annunciator(cairo_t* cr, Box lens, const std::string& words, const LensColours& c,
                 double letter_size) {
    cairo_save(cr);
    set_colour(cr, colours::kGroove);
    rounded_box(cr, lens.grown(1.5), 3);
    cairo_fill(cr);
    cairo_pattern_t* glass = cairo_pattern_create_linear(0, lens.y, 0, lens.bottom());
    add_colour_stop(glass, 0, c.glass_top);
    add_colour_stop(glass, 1, c.glass_bottom);
    cairo_set_source(cr, glass);
    rounded_box(cr, lens, 2);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    bevel(cr, lens, 2, false);
    cairo_restore(cr);

    // As many words on a line as fit the lens.
    const Lettering style = {letter_size, true, false, 0.2};
    std::vector<std::string> lines;
    std::string word;
    // The added space ends the last word, which would otherwise never be placed.
    for (char ch : words + " ") {
        if (ch != ' ') {
            word += ch;
            continue;
        }
        if (word.empty()) continue;
        const std::string joined = lines.empty() ? word : lines.back() + " " + word;
        // A word joins the current line only if the joined text leaves 5 pixels of the lens free.
        // A single word that is too wide still gets a line to itself.
        if (!lines.empty() && text_box(cr, joined, style, 0, 0).w <= lens.w - 5) {
            lines.back() = joined;
        } else {
            lines.push_back(word);
        }
        word.clear();
    }
    const double pitch = letter_size + 1.5;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Lines are spread evenly about the lens's centre: two lines at letter size 6 have a pitch
        // of 7.5 and sit 3.75 above and below it.
        const double cy = lens.centre_y() + (double(i) - (lines.size() - 1) / 2.0) * pitch;
        draw_centred_text(cr, lines[i], style, lens.centre_x(), cy, c.letters);
    }
}

void titled_rule(cairo_t* cr, Box b, const std::string& title) {
    const Lettering style = {7.5, true, false, 1.0};
    const Box ink = text_box(cr, title, style, b.centre_x(), b.y);
    cairo_save(cr);
    cairo_rectangle(cr, b.x - 4, b.y - 4, b.w + 8, b.h + 8);
    // Under the even-odd rule, the area inside both rectangles is left out of the clip, so the
    // rule breaks around the title.
    cairo_rectangle(cr, ink.x - 4, ink.y - 2, ink.w + 8, ink.h + 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.6);
    set_colour(cr, colours::kGroove, 0.6);
    rounded_box(cr, {b.x + 0.5, b.y + 0.5, b.w, b.h}, 3);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1);
    set_colour(cr, colours::kPlacard, 0.85);
    rounded_box(cr, b, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Engraved after the restore, because the clip would hide the title.
    engrave(cr, title, style, b.centre_x(), b.y);
}

void push_key(cairo_t* cr, Box key, const std::string& legend, double letter_size) {
    cast_shadow(cr, key, 2, {0.5, 1.2, colours::kGroove, 0.8});
    fill_shaded_box(cr, key, 2, {{0, 0.30, 0.32, 0.35}, {1, 0.19, 0.20, 0.23}});
    bevel(cr, key, 2, true);
    draw_centred_text(cr, legend, {letter_size, true, false, 0.3}, key.centre_x(), key.centre_y(),
                      colours::kPlacard);
}

void knob(cairo_t* cr, double cx, double cy, double radius) {
    const double pi = std::numbers::pi;
    cairo_save(cr);
    cast_round_shadow(cr, cx, cy, radius + 1, {1, 1.5, colours::kGroove, 0.7});
    fill_lit_disc(cr, cx, cy, radius, {{0, 0.36, 0.38, 0.41}, {1, 0.10, 0.11, 0.12}});
    // Knurling round the rim, then a lighter cap.
    set_colour(cr, {14, 15, 17}, 0.8);
    cairo_set_line_width(cr, 0.8);
    // Thirty-six lines, 10 degrees apart, stroked as one path.
    for (int i = 0; i < 36; ++i) {
        const double a = i * pi / 18;
        cairo_move_to(cr, cx + radius * 0.78 * std::cos(a), cy + radius * 0.78 * std::sin(a));
        cairo_line_to(cr, cx + radius * 0.98 * std::cos(a), cy + radius * 0.98 * std::sin(a));
    }
    cairo_stroke(cr);
    // The gradient starts up and to the left of the centre, which makes the cap look lit from
    // there. It ends at 0.7 of the radius, just beyond the cap's own edge at 0.68.
    cairo_pattern_t* cap = cairo_pattern_create_radial(cx - radius * 0.25, cy - radius * 0.25, 0,
                                                       cx, cy, radius * 0.7);
    cairo_pattern_add_color_stop_rgb(cap, 0, 0.42, 0.44, 0.48);
    cairo_pattern_add_color_stop_rgb(cap, 1, 0.16, 0.17, 0.19);
    cairo_set_source(cr, cap);
    cairo_arc(cr, cx, cy, radius * 0.68, 0, 2 * pi);
    cairo_fill(cr);
    cairo_pattern_destroy(cap);
    cairo_restore(cr);
}
