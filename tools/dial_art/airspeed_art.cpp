#include "airspeed_art.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "../../analog/airspeed/airspeed_dial.h"
#include "canvas.h"
#include "dial_drawing.h"
#include "needle_angle.h"

namespace {

using namespace airspeed_dial;

// The face is a near-black grey: pure black is the colour the host leaves out.
constexpr Rgb kFaceBlack = {16, 16, 16};
constexpr Rgb kMarkWhite = {240, 240, 234};
constexpr Rgb kLetteringGrey = {150, 150, 146};
constexpr Rgb kNeedleWhite = {246, 246, 240};
constexpr Rgb kOliveGrey = {112, 114, 90};
constexpr Rgb kOliveShadow = {72, 74, 56};
constexpr Rgb kHubYellow = {232, 200, 40};

constexpr Point kCentre = {FACE_SIZE.width / 2.0, FACE_SIZE.height / 2.0};
constexpr double kBezelRadius = FACE_SIZE.width / 2.0;
constexpr double kFaceRadius = 128;

// Slotted screws in the four corners, outside the bezel's circle.
constexpr double kScrewInset = 19;
constexpr double kScrewRadius = 12;
struct Screw {
    Point centre;
    double slot_degrees;
};
constexpr Screw kScrews[] = {
    {{kScrewInset, kScrewInset}, 28},
    {{FACE_SIZE.width - kScrewInset, kScrewInset}, 105},
    {{kScrewInset, FACE_SIZE.height - kScrewInset}, 146},
    {{FACE_SIZE.width - kScrewInset, FACE_SIZE.height - kScrewInset}, 63},
};

// The marks are laid out about the needle's tip so that it falls on them.
constexpr double kTipReach = NEEDLE_TIP_X - NEEDLE.pivot_x;
constexpr double kMarkOuter = kFaceRadius - 6;
constexpr double kMajorInner = kTipReach - 14;
constexpr double kMediumInner = kTipReach - 7;
constexpr double kMinorInner = kTipReach - 1;
constexpr double kFigureGap = 5;

// A small fixed-seed generator, so the wear comes out the same every run.
class Scatter {
  public:
    double next() {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return double(state_ >> 11) / double(uint64_t(1) << 53);
    }

  private:
    uint64_t state_ = 0x5EED;
};

// Dark blued steel, its paint rubbed through in places to lighter metal.
void draw_bezel(cairo_t* cr) {
    // Drawn past the shown circle so that no edge blends into its last pixels.
    fill_lit_disc(cr, kCentre, kBezelRadius + 2, {84, 84, 88}, {30, 30, 33});
    fill_lit_disc(cr, kCentre, kBezelRadius - 5, {44, 44, 47}, {72, 72, 76});
    fill_lit_disc(cr, kCentre, kBezelRadius - 8, {64, 64, 68}, {38, 38, 41});

    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, kCentre.x, kCentre.y, kBezelRadius + 2, 0, 2 * std::numbers::pi);
    cairo_arc_negative(cr, kCentre.x, kCentre.y, kFaceRadius + 2, 2 * std::numbers::pi, 0);
    cairo_clip(cr);
    Scatter scatter;
    // Speckles where the finish has worn to metal or darkened with grime...
    for (int i = 0; i < 900; ++i) {
        const Point at = along(kCentre, scatter.next() * 360,
                               kFaceRadius + 2 + scatter.next() * (kBezelRadius - kFaceRadius));
        const bool rubbed = scatter.next() < 0.55;
        set_colour(cr, rubbed ? Rgb{140, 140, 146} : Rgb{12, 12, 14}, 0.08 + scatter.next() * 0.17);
        fill_disc(cr, at, 0.4 + scatter.next() * 1.1);
    }
    // ...and fine scratches running round the rim.
    cairo_set_line_width(cr, 0.7);
    for (int i = 0; i < 70; ++i) {
        const double start = scatter.next() * 2 * std::numbers::pi;
        const double radius = kFaceRadius + 4 + scatter.next() * (kBezelRadius - kFaceRadius - 6);
        set_colour(cr, {170, 170, 176}, 0.1 + scatter.next() * 0.2);
        cairo_new_path(cr);
        cairo_arc(cr, kCentre.x, kCentre.y, radius, start,
                  start + (3 + scatter.next() * 14) / radius);
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    // The lip where the glass meets the face, and the face itself.
    set_colour(cr, {26, 26, 28});
    fill_disc(cr, kCentre, kFaceRadius + 2);
    set_colour(cr, kFaceBlack);
    fill_disc(cr, kCentre, kFaceRadius);
}

void draw_screw(cairo_t* cr, const Screw& screw) {
    // Drawn past the shown disc, like the bezel.
    set_colour(cr, {40, 40, 42});
    fill_disc(cr, screw.centre, kScrewRadius + 2);
    fill_lit_disc(cr, screw.centre, kScrewRadius - 1, {170, 170, 172}, {62, 62, 66});

    const Point a = along(screw.centre, screw.slot_degrees, kScrewRadius - 2);
    const Point b = along(screw.centre, screw.slot_degrees + 180, kScrewRadius - 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    set_colour(cr, {22, 22, 24});
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_stroke(cr);
    // Light catches the slot's lower edge.
    const double nx = std::cos(screw.slot_degrees * std::numbers::pi / 180) * 1.6;
    const double ny = std::sin(screw.slot_degrees * std::numbers::pi / 180) * 1.6;
    set_colour(cr, {190, 190, 192}, 0.5);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, a.x + nx, a.y + ny);
    cairo_line_to(cr, b.x + nx, b.y + ny);
    cairo_stroke(cr);
}

void draw_scale(cairo_t* cr) {
    const NeedleScale scale(NEEDLE, SCALE);
    const Point pivot = pixel_centre(NEEDLE.position_x, NEEDLE.position_y);
    // Every 5 mph from 40, every 10 below; nothing at the top where 0 and 160 meet.
    for (int mph = 10; mph <= 150; mph += 5) {
        if (mph < 40 && mph % 10 != 0) continue;
        const bool major = mph >= 40 && mph % 20 == 0;
        const bool medium = mph % 10 == 0;
        const double inner = major ? kMajorInner : medium ? kMediumInner : kMinorInner;
        const double width = major ? 3.2 : medium ? 2.2 : 1.6;
        draw_radial_mark(cr, pivot, scale.angle_at(mph), inner, kMarkOuter, width, kMarkWhite);
    }
    const Lettering figures = {19};
    for (int mph = 40; mph <= 140; mph += 20) {
        const std::string text = std::to_string(mph);
        const double angle = scale.angle_at(mph);
        const InkSize box = measure_text(cr, text, figures);
        const Point at = along(pivot, angle, kMajorInner - kFigureGap - reach_towards(box, angle));
        draw_centred_text(cr, text, figures, at.x, at.y, kMarkWhite);
    }
    draw_centred_text(cr, "AIRSPEED", {.size = 12, .tracking = 1.6}, kCentre.x, kCentre.y - 40,
                      kLetteringGrey);
    draw_centred_text(cr, "M.P.H.", {.size = 14, .tracking = 1.4}, kCentre.x, kCentre.y + 40,
                      kMarkWhite);
}

}  // namespace

Artwork draw_airspeed_face() {
    Canvas canvas(FACE_SIZE.width, FACE_SIZE.height);
    cairo_t* cr = canvas.cr();
    draw_bezel(cr);
    for (const Screw& screw : kScrews) draw_screw(cr, screw);
    draw_scale(cr);

    Artwork art{canvas.colour(),
                std::vector<bool>(size_t(FACE_SIZE.width) * FACE_SIZE.height),
                {kFaceBlack, kMarkWhite, kLetteringGrey}};
    add_disc(art.shown, FACE_SIZE.width, kCentre, kBezelRadius);
    for (const Screw& screw : kScrews)
        add_disc(art.shown, FACE_SIZE.width, screw.centre, kScrewRadius);
    return art;
}

Artwork draw_airspeed_needle() {
    Canvas canvas(NEEDLE_SIZE.width, NEEDLE_SIZE.height);
    cairo_t* cr = canvas.cr();
    const Point hub = pixel_centre(NEEDLE.pivot_x, NEEDLE.pivot_y);
    const double axis = hub.y + 0.5;           // rows 8 and 9 meet here
    const double tip = NEEDLE_TIP_X + 1;       // the far edge of the tip pixel
    const double pointer_base = hub.x + 14.5;  // column 65
    const double tail_end = hub.x - 49.5;      // column 1

    const auto paint = [&] {
        // Tail and counterweight.
        set_colour(cr, kOliveGrey);
        cairo_rectangle(cr, tail_end + 5, axis - 2, hub.x - tail_end - 5, 4);
        cairo_fill(cr);
        fill_disc(cr, {tail_end + 6, axis}, 6);
        // Neck from the hub to the pointer.
        cairo_rectangle(cr, hub.x + 4, axis - 3, pointer_base - hub.x - 3, 6);
        cairo_fill(cr);
        // Hub: a disc on the pivot with a darker rim that shows below it.
        set_colour(cr, kOliveShadow);
        fill_disc(cr, {hub.x, hub.y + 2}, 7.5);
        set_colour(cr, kOliveGrey);
        fill_disc(cr, hub, 7.5);
        set_colour(cr, kHubYellow);
        fill_disc(cr, hub, 2.5);
        // Pointer, tapering to two rows at the tip.
        set_colour(cr, kNeedleWhite);
        cairo_move_to(cr, pointer_base, axis - 4);
        cairo_line_to(cr, tip, axis - 1);
        cairo_line_to(cr, tip, axis + 1);
        cairo_line_to(cr, pointer_base, axis + 4);
        cairo_close_path(cr);
        cairo_fill(cr);
    };
    // The outline is decided by pixel centres; smoothing drawn over it then
    // blends only the parts' colours into each other, never into black.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    paint();
    const std::vector<bool> shown = canvas.covered();
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    paint();

    return {canvas.colour(), shown, {kOliveGrey, kNeedleWhite, kHubYellow}};
}
