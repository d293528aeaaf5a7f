// Drawing pieces every panel window is made of: painted metal plates and
// the shadows they cast, holes, seams, screws, bevels, engraved lettering.
#pragma once

#include <cairo.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "bitmap_file.h"
#include "cairo_colour.h"
#include "lettering.h"

struct Box {
    double x, y, w, h;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    double centre_x() const { return x + w / 2; }
    double centre_y() const { return y + h / 2; }
    Box grown(double by) const { return {x - by, y - by, w + 2 * by, h + 2 * by}; }
    bool overlaps(const Box& o) const {
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    bool inside(const Box& o) const {
        return x >= o.x && y >= o.y && right() <= o.right() && bottom() <= o.bottom();
    }
};

// The panel's colours. Nothing here is pure black: in a background that is a
// hole to the outside view.
namespace colours {
inline constexpr Rgb kNearBlack = {12, 12, 14};
inline constexpr Rgb kPanelLight = {66, 75, 88};
inline constexpr Rgb kPanelDark = {50, 57, 68};
inline constexpr Rgb kGroove = {26, 29, 35};
inline constexpr Rgb kEdgeLight = {96, 106, 120};
inline constexpr Rgb kRecess = {30, 34, 40};
inline constexpr Rgb kPlacard = {232, 232, 224};
inline constexpr Rgb kGlareshield = {36, 38, 42};
inline constexpr Rgb kAmber = {255, 176, 56};
inline constexpr Rgb kGreen = {90, 230, 120};
}  // namespace colours

Rgb mix(Rgb a, Rgb b, double t);

void rounded_box(cairo_t* cr, Box b, double radius);

// Paint over metal: a vertical gradient from `top` to `bottom` with a fine
// grain that a seed makes repeatable.
struct MetalFinish {
    Rgb top;
    Rgb bottom;
    double grain;
    unsigned seed;
};

// Fills the current path with `finish` laid over `bounds`.
void fill_metal(cairo_t* cr, Box bounds, const MetalFinish& finish);

// A raised edge (light above and left, dark below and right) or a sunken one.
void bevel(cairo_t* cr, Box b, double radius, bool raised, double width = 1);

// A plate of painted metal with rounded corners and a raised or sunken edge.
void metal_plate(cairo_t* cr, Box plate, double radius, const MetalFinish& finish, bool raised,
                 double edge_width = 1);

// A hole or window cut into the panel: rounded, filled with `inside`, its
// edge sunken.
void sunken_box(cairo_t* cr, Box b, double radius, Rgb inside, double edge_width = 1);

// The shadow a raised part casts on the panel under it: its outline moved
// down and to the right, away from the light at the upper left.
struct Shadow {
    double dx;
    double dy;
    Rgb colour;
    double alpha;
};
void cast_shadow(cairo_t* cr, Box part, double radius, const Shadow& shadow);
void cast_round_shadow(cairo_t* cr, double cx, double cy, double radius, const Shadow& shadow);

// A stop of a gradient, its channels from 0 to 1.
struct Shade {
    double offset;
    double r;
    double g;
    double b;
};

// A box with rounded corners shaded from its top edge to its bottom edge.
void fill_shaded_box(cairo_t* cr, Box b, double radius, std::initializer_list<Shade> shades);

// A disc lit from the upper left: shaded along the diagonal from its upper
// left to its lower right.
void fill_lit_disc(cairo_t* cr, double cx, double cy, double radius,
                   std::initializer_list<Shade> shades);

// A groove between two sheets of the panel.
void seam(cairo_t* cr, double x0, double y0, double x1, double y1);

// A cross-head screw; `turn` gives each screw its own slot angle.
void screw(cairo_t* cr, double cx, double cy, double radius, double turn);

// The ink box of a text drawn with its ink centred on (cx, cy).
Box text_box(cairo_t* cr, const std::string& text, const Lettering& style, double cx, double cy);
// White paint in engraved letters: a dark lip above the paint.
void engrave(cairo_t* cr, const std::string& text, const Lettering& style, double cx, double cy);

// A white rule round a group of controls, broken where its title stands on
// the top edge.
void titled_rule(cairo_t* cr, Box b, const std::string& title);

// An annunciator's lens with its words in as few lines as fit, as it looks
// unlit.
struct LensColours {
    Rgb glass_top;
    Rgb glass_bottom;
    Rgb letters;
};
inline constexpr LensColours kAmberLens = {{92, 64, 20}, {56, 36, 13}, {236, 168, 60}};
inline constexpr LensColours kRedLens = {{96, 26, 22}, {58, 16, 14}, {240, 96, 80}};
inline constexpr LensColours kGreenLens = {{24, 80, 40}, {14, 48, 24}, {120, 236, 140}};
inline constexpr LensColours kWhiteLens = {{70, 74, 80}, {42, 45, 50}, {225, 228, 232}};
void annunciator(cairo_t* cr, Box lens, const std::string& words, const LensColours& colours,
                 double letter_size);

// A square-edged push key with its legend, and a round knob seen from the
// front, both lit from the upper left.
void push_key(cairo_t* cr, Box key, const std::string& legend, double letter_size = 6);
void knob(cairo_t* cr, double cx, double cy, double radius);
