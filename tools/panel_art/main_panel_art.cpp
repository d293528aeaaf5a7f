// The main panel: painted sheets under a crinkle-finish glareshield, with
// the landing gear lever on the right-hand sheet.
#include <cmath>
#include <numbers>

#include "window_drawings.h"
#include "windscreen.h"

namespace {

// Shared by the sheets, whose seams start here, and the glareshield, which ends here.
constexpr double kGlareshieldLip = 56;  // the glareshield's lower edge
constexpr double kLeftSeam = 306;       // between the dial sheet and the button sheet
constexpr double kRightSeam = 858;      // between the button sheet and the gear sheet

void draw_sheets(cairo_t* cr, const LayoutWindow& w, Fixtures& fixtures) {
    // This path decides what is painted; the box given to fill_metal only places the finish.
    cairo_rectangle(cr, 0, 0, w.width, w.height);
    fill_metal(cr, {0, 0, double(w.width), double(w.height)},
               {colours::kPanelLight, colours::kPanelDark, 7, 1});
    for (double x : {kLeftSeam, kRightSeam}) seam(cr, x, kGlareshieldLip, x, w.height);
    seam(cr, 0, w.height - 2, w.width, w.height - 2);
    const double sheet_edges[] = {0, kLeftSeam, kRightSeam, double(w.width)};
    double turn = 0.2;
    // Sheet i lies between edges i and i + 1 and gets a screw near each corner, 8 pixels in from
    // its sides: x 8 and 298 on the first sheet, 314 and 850 on the second. The turn grows by 0.9
    // a screw, so neighbouring slots do not line up.
    for (int i = 0; i < 3; ++i) {
        for (double x : {sheet_edges[i] + 8, sheet_edges[i + 1] - 8}) {
            for (double y : {kGlareshieldLip + 18, w.height - 10.0}) {
                fixed_screw(cr, x, y, 2.6, turn, fixtures);
                turn += 0.9;
            }
        }
    }
}

// The padded brow over the instruments and its shadow on the panel.
void draw_glareshield(cairo_t* cr, const LayoutWindow& w) {
    cairo_save(cr);
    cairo_pattern_t* shadow =
        cairo_pattern_create_linear(0, kGlareshieldLip, 0, kGlareshieldLip + 16);
    cairo_pattern_add_color_stop_rgba(shadow, 0, 0.05, 0.05, 0.06, 0.75);
    cairo_pattern_add_color_stop_rgba(shadow, 1, 0.05, 0.05, 0.06, 0);
    cairo_set_source(cr, shadow);
    cairo_rectangle(cr, 0, kGlareshieldLip, w.width, 16);
    cairo_fill(cr);
    // The context holds its own reference to its source pattern, so this one can be dropped as
    // soon as the fill is done.
    cairo_pattern_destroy(shadow);

    cairo_new_path(cr);
    cairo_move_to(cr, 0, glareshield_top(w, 0) - 1);
    // The upper edge follows glareshield_top in steps of 8 pixels, one pixel higher than it says.
    // Where the width is not a multiple of 8 the last step falls short: at a width of 1020 it is
    // at 1016, and the outline slants from there to the lip's right end.
    for (int x = 8; x <= w.width; x += 8) cairo_line_to(cr, x, glareshield_top(w, x) - 1);
    cairo_line_to(cr, w.width, kGlareshieldLip);
    cairo_line_to(cr, 0, kGlareshieldLip);
    cairo_close_path(cr);
    fill_metal(cr, {0, 0, double(w.width), kGlareshieldLip},
               {{44, 46, 51}, colours::kGlareshield, 16, 2});
    // The rolled lip: lit along its top, dark where it turns under.
    cairo_pattern_t* lip = cairo_pattern_create_linear(0, kGlareshieldLip - 7, 0, kGlareshieldLip);
    // Starting at zero alpha lets the highlight grow out of the brow without a hard edge. It peaks
    // about 3 pixels down, 0.45 of 7, then gives way to the dark underside.
    cairo_pattern_add_color_stop_rgba(lip, 0, 0.45, 0.47, 0.52, 0);
    cairo_pattern_add_color_stop_rgba(lip, 0.45, 0.45, 0.47, 0.52, 0.55);
    cairo_pattern_add_color_stop_rgba(lip, 1, 0.06, 0.06, 0.07, 0.9);
    cairo_set_source(cr, lip);
    cairo_rectangle(cr, 0, kGlareshieldLip - 7, w.width, 7);
    cairo_fill(cr);
    cairo_pattern_destroy(lip);
    cairo_restore(cr);
}

// The master warning light beside the caution hot spot; it is art only.
void draw_master_warning(cairo_t* cr, Fixtures& fixtures) {
    // The lens ends at y 50.5 and its fixture box at 52, both above the lip at 56, so the light
    // stands wholly on the brow.
    const Box lens = {476, 26.5, 46, 24};
    annunciator(cr, lens, "MASTER WARNING", kRedLens, 6.2);
    fixtures.push_back(lens.grown(1.5));
}

// The gear lever in its down detent with three green lights above it.
void draw_gear(cairo_t* cr, const LayoutWindow& w, Fixtures& fixtures) {
    const double cx = (kRightSeam + w.width) / 2;
    const Box plate = {cx - 58, 80, 116, 196};
    // One box for the whole plate covers the lights, slot and knob drawn on it, so they add none
    // of their own.
    fixtures.push_back(plate);
    metal_plate(cr, plate, 4, {{58, 66, 78}, {46, 52, 62}, 6, 3}, true);
    engrave(cr, "LANDING GEAR", {7.5, true, false, 1.0}, cx, plate.y + 10);

    const char* legs[] = {"NOSE", "LEFT", "RIGHT"};
    for (int i = 0; i < 3; ++i) {
        // Lights 32 wide in steps of 35 run from cx - 51 to cx + 51, which centres the row and
        // leaves 7 pixels to either side of the plate.
        annunciator(cr, {cx - 51 + i * 35, plate.y + 20, 32, 18}, legs[i], kGreenLens, 6);
    }

    // The slot with its two detents, then the lever down and its wheel knob.
    const double slot_top = plate.y + 56, slot_bottom = plate.bottom() - 20;
    cairo_save(cr);
    sunken_box(cr, {cx - 4, slot_top, 8, slot_bottom - slot_top}, 4, colours::kNearBlack);
    engrave(cr, "UP", {7.5, true, false, 0.6}, cx - 26, slot_top + 8);
    engrave(cr, "DN", {7.5, true, false, 0.6}, cx - 26, slot_bottom - 8);
    for (double y : {slot_top + 8, slot_bottom - 8}) {
        set_colour(cr, colours::kPlacard, 0.8);
        cairo_rectangle(cr, cx - 16, y - 0.5, 7, 1);
        cairo_rectangle(cr, cx + 9, y - 0.5, 7, 1);
        cairo_fill(cr);
    }
    // The slot ends at y 256, so knob_y is 234: the rod runs from there to 246, and the knob,
    // drawn over it, covers 225 to 241. The rod's shadow is painted first so that it lies under
    // both.
    const double knob_y = slot_bottom - 22;
    set_colour(cr, {20, 22, 26}, 0.6);
    cairo_rectangle(cr, cx - 2, knob_y + 4, 8, slot_bottom - 8 - knob_y);
    cairo_fill(cr);
    cairo_pattern_t* rod = cairo_pattern_create_linear(cx - 3, 0, cx + 3, 0);
    cairo_pattern_add_color_stop_rgb(rod, 0, 0.80, 0.82, 0.85);
    cairo_pattern_add_color_stop_rgb(rod, 1, 0.38, 0.40, 0.44);
    cairo_set_source(cr, rod);
    cairo_rectangle(cr, cx - 3, knob_y, 6, slot_bottom - 10 - knob_y);
    cairo_fill(cr);
    cairo_pattern_destroy(rod);
    // The knob: a white wheel seen edge-on, as every gear handle has.
    const Box knob = {cx - 17, knob_y - 9, 34, 16};
    cast_shadow(cr, knob, 7, {2, 3, {20, 22, 26}, 0.5});
    fill_shaded_box(cr, knob, 7, {{0, 0.96, 0.96, 0.94}, {1, 0.62, 0.63, 0.64}});
    set_colour(cr, {90, 92, 96});
    cairo_set_line_width(cr, 0.8);
    // Ribs run from cx - 11 to cx + 9, six in all; the strict test leaves out one at cx + 13.
    for (double x = knob.x + 6; x < knob.right() - 4; x += 4) {
        cairo_move_to(cr, x, knob.y + 3);
        cairo_line_to(cr, x, knob.bottom() - 3);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The engine lights under the dials.
void draw_engine_lights(cairo_t* cr, Fixtures& fixtures) {
    const char* lights[] = {"OIL PRESS", "OIL TEMP", "CHIP DETECT"};
    for (int i = 0; i < 3; ++i) {
        // The lenses start at x 63, 125 and 187 with 10 pixels between them, and the last ends at
        // 239, inside the seam at 306.
        const Box lens = {63 + i * 62.0, 252, 52, 22};
        annunciator(cr, lens, lights[i], kAmberLens, 6);
        fixtures.push_back(lens.grown(1.5));
    }
}

// The caution panel along the bottom of the button sheet.
void draw_caution_panel(cairo_t* cr, Fixtures& fixtures) {
    const Box panel = {333, 244, 420, 40};
    fixtures.push_back(panel.grown(4));
    titled_rule(cr, panel, "CAUTION");
    const char* lights[] = {"FUEL LOW", "HYD PRESS", "GEN OFF", "BLEED AIR",
                            "ANTI ICE", "CABIN ALT", "DOOR"};
    const LensColours* lens[] = {&kAmberLens, &kAmberLens, &kAmberLens, &kAmberLens,
                                 &kGreenLens, &kRedLens,   &kAmberLens};
    // Words and colours are matched by index, so a new light needs an entry in both lists and a
    // higher bound here. The seventh lens ends at x 741 and the panel at 753, so an eighth would
    // need a narrower step.
    for (int i = 0; i < 7; ++i) {
        annunciator(cr, {panel.x + 10 + i * 58.0, panel.y + 11, 50, 22}, lights[i], *lens[i], 6);
    }
}

// A chronometer with its hands at ten past ten.
void draw_clock(cairo_t* cr, Fixtures& fixtures) {
    const double cx = 796, cy = 214, r = 30;
    // The box reaches 12 pixels further below the dial than above it, to take in the CLOCK label.
    // Its left edge at x 760 stays clear of the caution panel's fixture box, which ends at 757.
    fixtures.push_back({cx - r - 6, cy - r - 6, 2 * r + 12, 2 * r + 24});
    const double pi = std::numbers::pi;
    cairo_save(cr);
    cast_round_shadow(cr, cx, cy, r + 6, {1, 1.5, colours::kGroove, 0.5});
    cairo_pattern_t* ring = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    cairo_pattern_add_color_stop_rgb(ring, 0, 0.47, 0.50, 0.55);
    cairo_pattern_add_color_stop_rgb(ring, 1, 0.11, 0.12, 0.14);
    cairo_set_source(cr, ring);
    cairo_arc(cr, cx, cy, r + 4, 0, 2 * pi);
    cairo_fill(cr);
    cairo_pattern_destroy(ring);
    set_colour(cr, {20, 21, 24});
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    cairo_fill(cr);
    set_colour(cr, colours::kPlacard);
    for (int i = 0; i < 60; ++i) {
        // Angles run clockwise from the top, hence sine for x and minus cosine for y: mark 15 is a
        // quarter turn and lands at three o'clock.
        const double a = i * pi / 30;
        const double inner = i % 5 == 0 ? r - 6 : r - 3;
        cairo_set_line_width(cr, i % 5 == 0 ? 1.6 : 0.7);
        cairo_move_to(cr, cx + inner * std::sin(a), cy - inner * std::cos(a));
        cairo_line_to(cr, cx + (r - 1) * std::sin(a), cy - (r - 1) * std::cos(a));
        // Stroked inside the loop because cairo applies the line width in force at the stroke, and
        // it differs between marks.
        cairo_stroke(cr);
    }
    draw_centred_text(cr, "CHRONO", {5, true, false, 0.4}, cx, cy + 11, colours::kPlacard);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double hands[][3] = {{10 + 10 / 60.0, 30.0, r - 14}, {10, 60.0, r - 7}};
    for (const auto& hand : hands) {
        const double a = hand[0] / hand[1] * 2 * pi;
        cairo_set_line_width(cr, 2.2);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + hand[2] * std::sin(a), cy - hand[2] * std::cos(a));
        cairo_stroke(cr);
    }
    set_colour(cr, {236, 120, 40});
    cairo_set_line_width(cr, 0.9);
    cairo_move_to(cr, cx, cy + 6);
    cairo_line_to(cr, cx, cy - (r - 3));
    cairo_stroke(cr);
    set_colour(cr, {150, 155, 160});
    cairo_arc(cr, cx, cy, 2, 0, 2 * pi);
    cairo_fill(cr);
    cairo_restore(cr);
    engrave(cr, "CLOCK", {7.5, true, false, 0.6}, cx, cy + r + 12);
}

}  // namespace

// Later drawings cover earlier ones, so the order matters: the sheets fill the whole window, the
// glareshield lays its brow and shadow over them, and the master warning light goes on the brow.
// The fixtures gather along the way, for the caller to check placards against.
void draw_main_panel(cairo_t* cr, const LayoutWindow& window, Fixtures& fixtures) {
    draw_sheets(cr, window, fixtures);
    draw_glareshield(cr, window);
    draw_master_warning(cr, fixtures);
    draw_gear(cr, window, fixtures);
    draw_engine_lights(cr, fixtures);
    draw_caution_panel(cr, fixtures);
    draw_clock(cr, fixtures);
}
