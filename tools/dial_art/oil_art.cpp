#include "oil_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "../../analog/oil/oil_dial.h"
#include "canvas.h"
#include "dial_drawing.h"
#include "needle_angle.h"

namespace {

using namespace oil_dial;

constexpr Rgb kFaceWhite = {247, 247, 243};
constexpr Rgb kWindowCream = {242, 233, 200};
constexpr Rgb kInk = {30, 30, 32};
constexpr Rgb kRed = {204, 32, 28};
constexpr Rgb kYellow = {240, 196, 24};
constexpr Rgb kGreen = {36, 150, 64};

constexpr Point kCentre = {FACE_SIZE.width / 2.0, FACE_SIZE.height / 2.0};
constexpr double kBezelRadius = FACE_SIZE.width / 2.0;  // the bitmap's inscribed circle
constexpr double kFaceRadius = 133;

// The needle's tip, seen from its turning point; the scales are laid out
// about it so that the tip always falls on the marks.
constexpr double kTipReach = NEEDLE_TIP_X - TEMPERATURE_NEEDLE.pivot_x;
constexpr double kMarkOuter = kTipReach + 2;
constexpr double kMajorInner = kTipReach - 12;
constexpr double kMinorInner = kTipReach - 6;
constexpr double kBandInner = kTipReach - 10;
constexpr double kBandOuter = kTipReach - 4;
constexpr double kFigureGap = 3;

// Where each window sits: an oval that holds its scale and its lettering.
struct Window {
    Point centre;
    double half_width;
    double half_height;
};
constexpr Window kTemperatureWindow = {{kCentre.x, 108}, 96, 42};
constexpr Window kPressureWindow = {{kCentre.x, 196}, 96, 40};

// A scale as drawn: the needle's directions and the point it turns on.
struct Scale {
    NeedleScale angles;
    Point pivot;
};

Scale scale_of(const NeedlePlacement& needle, std::span<const ScalePoint> points) {
    return {NeedleScale(needle, points), pixel_centre(needle.position_x, needle.position_y)};
}

// Polished silver: a raised outer rim lit from the upper left, a bevel that
// falls towards the face, and a thin shadow where the face begins.
void draw_bezel(cairo_t* cr) {
    // Drawn past the shown circle so that no edge blends into its last pixels.
    fill_lit_disc(cr, kCentre, kBezelRadius + 2, {238, 239, 242}, {112, 114, 120});
    fill_lit_disc(cr, kCentre, kBezelRadius - 7, {150, 152, 158}, {236, 237, 240});
    fill_lit_disc(cr, kCentre, kBezelRadius - 9.5, {212, 213, 218}, {160, 162, 168});
    fill_lit_disc(cr, kCentre, kFaceRadius + 1.5, {96, 98, 104}, {200, 201, 206});

    set_colour(cr, kFaceWhite);
    fill_disc(cr, kCentre, kFaceRadius);
    cairo_pattern_t* shadow = cairo_pattern_create_radial(kCentre.x, kCentre.y, kFaceRadius - 7,
                                                          kCentre.x, kCentre.y, kFaceRadius);
    cairo_pattern_add_color_stop_rgba(shadow, 0, 0.4, 0.4, 0.42, 0);
    cairo_pattern_add_color_stop_rgba(shadow, 1, 0.4, 0.4, 0.42, 0.35);
    cairo_set_source(cr, shadow);
    fill_disc(cr, kCentre, kFaceRadius);
    cairo_pattern_destroy(shadow);
}

void oval_path(cairo_t* cr, const Window& window) {
    cairo_save(cr);
    cairo_translate(cr, window.centre.x, window.centre.y);
    cairo_scale(cr, window.half_width, window.half_height);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
}

// A cream window sunk into the face: shaded at its upper edge, ringed grey.
void draw_window(cairo_t* cr, const Window& window) {
    oval_path(cr, window);
    set_colour(cr, kWindowCream);
    cairo_fill_preserve(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, window.centre.y - window.half_height, 0,
                                                         window.centre.y - window.half_height + 14);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0.45, 0.38, 0.22, 0.28);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0.45, 0.38, 0.22, 0);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    set_colour(cr, {150, 146, 134});
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

void draw_band(cairo_t* cr, const Scale& scale, double from, double to, Rgb colour) {
    double a = scale.angles.angle_at(from), b = scale.angles.angle_at(to);
    if (a > b) std::swap(a, b);
    fill_arc_band(cr, scale.pivot, a, b, kBandInner, kBandOuter, colour);
}

// Plain marks every `step`, except where one would crowd its neighbours:
// the scale is far from linear, and its cold end is packed tight.
void draw_marks(cairo_t* cr, const Scale& scale, double first, double last, double step,
                const std::vector<double>& majors) {
    constexpr double kClearance = 6;  // pixels between marks at their outer ends
    const auto apart = [&](double a, double b) {
        const double degrees = std::fabs(scale.angles.angle_at(a) - scale.angles.angle_at(b));
        return degrees * std::numbers::pi / 180 * kMarkOuter >= kClearance;
    };
    std::optional<double> kept;
    for (double value = first; value <= last; value += step) {
        const bool major = std::find(majors.begin(), majors.end(), value) != majors.end();
        const bool crowded =
            std::any_of(majors.begin(), majors.end(), [&](double m) { return !apart(value, m); }) ||
            (kept && !apart(value, *kept));
        if (!major && crowded) continue;
        draw_radial_mark(cr, scale.pivot, scale.angles.angle_at(value),
                         major ? kMajorInner : kMinorInner, kMarkOuter, major ? 2 : 1.2, kInk);
        kept = value;
    }
}

void draw_red_mark(cairo_t* cr, const Scale& scale, double value) {
    draw_radial_mark(cr, scale.pivot, scale.angles.angle_at(value), kMajorInner - 1, kMarkOuter + 1,
                     3, kRed);
}

struct Box {
    Point centre;
    InkSize size;
    bool overlaps(const Box& other, double margin) const {
        return std::fabs(centre.x - other.centre.x) * 2 <
                   size.width + other.size.width + 2 * margin &&
               std::fabs(centre.y - other.centre.y) * 2 <
                   size.height + other.size.height + 2 * margin;
    }
};

// Each figure sits on its value's line, just beyond the marks. Where two
// values lie too close for both, the figures at the scale's ends keep their
// places and the inner one moves further out along its line until it stands
// clear, so the figures follow an arc that sags towards the middle.
void draw_figures(cairo_t* cr, const Scale& scale, std::vector<double> values) {
    const Lettering figures = {11};
    const double first = values.front(), last = values.back();
    const auto from_end = [&](double v) {
        return std::fmin(std::fabs(v - first), std::fabs(v - last));
    };
    std::stable_sort(values.begin(), values.end(),
                     [&](double a, double b) { return from_end(a) < from_end(b); });
    std::vector<Box> placed;
    for (double value : values) {
        const std::string text = std::to_string(int(value));
        const double angle = scale.angles.angle_at(value);
        const InkSize size = measure_text(cr, text, figures);
        double radius = kMarkOuter + kFigureGap + reach_towards(size, angle);
        Box box = {along(scale.pivot, angle, radius), size};
        while (std::any_of(placed.begin(), placed.end(),
                           [&](const Box& b) { return box.overlaps(b, 2.5); })) {
            radius += 0.5;
            box.centre = along(scale.pivot, angle, radius);
        }
        draw_centred_text(cr, text, figures, box.centre.x, box.centre.y, kInk);
        placed.push_back(box);
    }
}

// The boss the needle turns on, a domed steel cap.
void draw_pivot(cairo_t* cr, Point at) {
    cairo_pattern_t* dome = cairo_pattern_create_radial(at.x - 2, at.y - 2, 0.5, at.x, at.y, 6);
    cairo_pattern_add_color_stop_rgb(dome, 0, 0.85, 0.85, 0.87);
    cairo_pattern_add_color_stop_rgb(dome, 1, 0.25, 0.25, 0.28);
    cairo_set_source(cr, dome);
    fill_disc(cr, at, 6);
    cairo_pattern_destroy(dome);
}

}  // namespace

Artwork draw_oil_face() {
    Canvas canvas(FACE_SIZE.width, FACE_SIZE.height);
    cairo_t* cr = canvas.cr();
    draw_bezel(cr);
    draw_window(cr, kTemperatureWindow);
    draw_window(cr, kPressureWindow);

    const Scale temperature = scale_of(TEMPERATURE_NEEDLE, TEMPERATURE_SCALE);
    draw_band(cr, temperature, 40, 100, kYellow);
    draw_band(cr, temperature, 100, 180, kGreen);
    draw_marks(cr, temperature, 40, 200, 10, {40, 100, 180, 200});
    draw_red_mark(cr, temperature, 200);
    draw_figures(cr, temperature, {40, 100, 180, 200});
    draw_centred_text(cr, "OIL TEMP", {.size = 9.5, .tracking = 1.2}, kCentre.x, 82, kInk);

    const Scale pressure = scale_of(PRESSURE_NEEDLE, PRESSURE_SCALE);
    draw_marks(cr, pressure, 0, 80, 10, {0, 40, 80});
    draw_red_mark(cr, pressure, 0);
    draw_red_mark(cr, pressure, 40);
    draw_figures(cr, pressure, {0, 40, 80});
    draw_centred_text(cr, "OIL PRESSURE", {.size = 9, .tracking = 1}, kCentre.x, 222, kInk);

    draw_pivot(cr, temperature.pivot);
    draw_pivot(cr, pressure.pivot);

    Artwork art{canvas.colour(),
                std::vector<bool>(size_t(FACE_SIZE.width) * FACE_SIZE.height),
                {kFaceWhite, kWindowCream, kInk, kRed, kYellow, kGreen}};
    add_disc(art.shown, FACE_SIZE.width, kCentre, kBezelRadius);
    return art;
}

Artwork draw_oil_needle() {
    Canvas canvas(NEEDLE_SIZE.width, NEEDLE_SIZE.height);
    cairo_t* cr = canvas.cr();
    const double axis = TEMPERATURE_NEEDLE.pivot_y + 0.5;
    const double tip = NEEDLE_TIP_X + 1;  // the far edge of the tip pixel
    const double head_base = tip - 9;

    // A shaft three rows thick from the tail and an arrowhead seven rows
    // high, both shaded as if lit from above.
    const auto outline = [&] {
        cairo_rectangle(cr, 1, axis - 1.5, head_base + 1, 3);
        cairo_move_to(cr, head_base, axis - 3.5);
        cairo_line_to(cr, tip, axis);
        cairo_line_to(cr, head_base, axis + 3.5);
        cairo_close_path(cr);
    };
    cairo_pattern_t* shading = cairo_pattern_create_linear(0, axis - 3.5, 0, axis + 3.5);
    cairo_pattern_add_color_stop_rgb(shading, 0, 0.95, 0.36, 0.30);
    cairo_pattern_add_color_stop_rgb(shading, 0.5, 0.80, 0.12, 0.10);
    cairo_pattern_add_color_stop_rgb(shading, 1, 0.55, 0.06, 0.05);
    cairo_set_source(cr, shading);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    outline();
    cairo_fill(cr);
    cairo_pattern_destroy(shading);

    return {canvas.colour(), canvas.covered(), {}};
}
