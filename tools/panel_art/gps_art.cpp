// The GPS window: a panel-mount GPS with its moving map showing the route
// to the next waypoint, its keys beside and below the screen.
#include <cmath>
#include <numbers>

#include "window_drawings.h"

namespace {

const Lettering kScreenText = {7, true, true, 0};
const Rgb kMapGround = {16, 24, 34};
const Rgb kRoute = {236, 80, 220};
const Rgb kCyan = {90, 210, 230};
const Rgb kScreenWhite = {226, 232, 236};
const Rgb kScreenGreen = {110, 230, 140};

// Text is placed by its centre, so the ink is measured first and half its width added: text 40
// wide with its left at 4 is centred at 24. Measuring and drawing must use the same lettering, or
// the left edges drift apart.
void text_left(cairo_t* cr, const std::string& text, double left, double cy, Rgb colour) {
    const Box ink = text_box(cr, text, kScreenText, 0, cy);
    draw_centred_text(cr, text, kScreenText, left + ink.w / 2, cy, colour);
}

// An airport: a ring with its runway through it, and its name.
void airport(cairo_t* cr, double x, double y, double runway_degrees, const char* name) {
    // The angle runs clockwise from straight up, as y grows downwards: 0 gives an upright runway,
    // 90 a level one. Its ends lie 7 from the centre and so stick out past the ring of radius 4.5.
    const double a = runway_degrees * std::numbers::pi / 180;
    cairo_save(cr);
    set_colour(cr, kCyan);
    cairo_set_line_width(cr, 1.2);
    cairo_arc(cr, x, y, 4.5, 0, 2 * std::numbers::pi);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, x - 7 * std::sin(a), y + 7 * std::cos(a));
    cairo_line_to(cr, x + 7 * std::sin(a), y - 7 * std::cos(a));
    cairo_stroke(cr);
    cairo_restore(cr);
    draw_centred_text(cr, name, {6, true, true, 0}, x, y + 11, kCyan);
}

// Paints from back to front inside a clip of the screen's rounded shape, so a later step covers an
// earlier one and nothing spills onto the bezel. The offsets are fixed numbers that suit the 200
// by 130 screen draw_gps_unit passes; another size would need them placed afresh.
void moving_map(cairo_t* cr, Box screen) {
    const double pi = std::numbers::pi;
    cairo_save(cr);
    rounded_box(cr, screen, 2);
    cairo_clip(cr);
    set_colour(cr, kMapGround);
    cairo_paint(cr);

    // A lake and the coast, in the map's muted blue.
    set_colour(cr, {22, 44, 74});
    cairo_move_to(cr, screen.x, screen.y + 60);
    cairo_curve_to(cr, screen.x + 30, screen.y + 52, screen.x + 40, screen.y + 90, screen.x + 22,
                   screen.bottom());
    cairo_line_to(cr, screen.x, screen.bottom());
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, screen.x + 140, screen.y + 36);
    cairo_curve_to(cr, screen.x + 162, screen.y + 28, screen.x + 176, screen.y + 44, screen.x + 160,
                   screen.y + 52);
    cairo_curve_to(cr, screen.x + 148, screen.y + 58, screen.x + 132, screen.y + 46, screen.x + 140,
                   screen.y + 36);
    cairo_fill(cr);

    // Range rings about the aircraft, which sits low on a track-up map.
    const double ax = screen.centre_x(), ay = screen.bottom() - 30;
    set_colour(cr, {120, 130, 140}, 0.8);
    cairo_set_line_width(cr, 0.8);
    const double dashes[] = {3, 3};
    cairo_set_dash(cr, dashes, 2, 0);
    for (double r : {36.0, 72.0}) {
        // Cairo's angles grow clockwise on a downward y axis, so pi to 2 pi is the upper half of
        // the ring, ahead of the aircraft.
        cairo_arc(cr, ax, ay, r, pi, 2 * pi);
        cairo_stroke(cr);
    }
    // Back to solid lines; otherwise the route and the symbols stroked later would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    draw_centred_text(cr, "5", {6, true, true, 0}, ax + 38, ay - 4, {150, 160, 170});
    draw_centred_text(cr, "10", {6, true, true, 0}, ax + 76, ay - 4, {150, 160, 170});

    // The route: from the last waypoint through the aircraft to the next.
    const double wx = screen.x + 62, wy = screen.y + 40;
    set_colour(cr, kRoute);
    cairo_set_line_width(cr, 2);
    // Both ends of the route lie 2 outside the screen, so the clip cuts the line at the edge and
    // its ends never show.
    cairo_move_to(cr, ax + 18, screen.bottom() + 2);
    cairo_line_to(cr, ax, ay);
    cairo_line_to(cr, wx, wy);
    cairo_line_to(cr, screen.x + 30, screen.y - 2);
    cairo_stroke(cr);
    set_colour(cr, kScreenWhite);
    cairo_rectangle(cr, wx - 3, wy - 3, 6, 6);
    cairo_fill(cr);
    draw_centred_text(cr, "TAVEL", {6.5, true, true, 0}, wx - 20, wy + 2, kScreenWhite);

    airport(cr, screen.x + 150, screen.y + 78, 40, "KSRV");
    airport(cr, screen.x + 34, screen.y + 22, 120, "KTVN");
    // A VOR rose.
    set_colour(cr, kCyan);
    cairo_set_line_width(cr, 1);
    const double vx = screen.x + 176, vy = screen.y + 24;
    // Six steps of 60 degrees from the rightmost point make a hexagon; the sixth lands on the
    // first, which closes the outline without a separate call.
    cairo_move_to(cr, vx + 5, vy);
    for (int i = 1; i <= 6; ++i)
        cairo_line_to(cr, vx + 5 * std::cos(i * pi / 3), vy + 5 * std::sin(i * pi / 3));
    cairo_stroke(cr);
    draw_centred_text(cr, "SRV", {6, true, true, 0}, vx, vy + 10, kCyan);

    // The aircraft symbol, white, pointing up the track.
    set_colour(cr, kScreenWhite);
    cairo_move_to(cr, ax, ay - 7);
    cairo_line_to(cr, ax + 1.5, ay - 2);
    cairo_line_to(cr, ax + 7, ay + 1);
    cairo_line_to(cr, ax + 1.5, ay + 1);
    cairo_line_to(cr, ax + 1, ay + 5);
    cairo_line_to(cr, ax + 3.5, ay + 7);
    cairo_line_to(cr, ax - 3.5, ay + 7);
    cairo_line_to(cr, ax - 1, ay + 5);
    cairo_line_to(cr, ax - 1.5, ay + 1);
    cairo_line_to(cr, ax - 7, ay + 1);
    cairo_line_to(cr, ax - 1.5, ay - 2);
    cairo_close_path(cr);
    cairo_fill(cr);

    // The data bars along the top and the bottom of the page.
    const Rgb bar = {30, 38, 50};
    // The bars come after the map so that they cover the route and the water where these run
    // beneath. Each is 12 high, and the text is centred 6 in from the edge.
    set_colour(cr, bar);
    cairo_rectangle(cr, screen.x, screen.y, screen.w, 12);
    cairo_rectangle(cr, screen.x, screen.bottom() - 12, screen.w, 12);
    cairo_fill(cr);
    text_left(cr, "GS 245KT", screen.x + 4, screen.y + 6, kScreenGreen);
    text_left(cr, "DTK 278°", screen.x + 70, screen.y + 6, kScreenGreen);
    text_left(cr, "TRK 278°", screen.x + 136, screen.y + 6, kScreenGreen);
    text_left(cr, "TAVEL", screen.x + 4, screen.bottom() - 6, kRoute);
    text_left(cr, "DIS 12.4NM", screen.x + 48, screen.bottom() - 6, kScreenWhite);
    text_left(cr, "ETE 03:02", screen.x + 130, screen.bottom() - 6, kScreenWhite);
    draw_centred_text(cr, "N", {7, true, false, 0}, screen.right() - 8, screen.y + 22,
                      kScreenWhite);
    // This drops the clip together with the colours and line widths, so the glass below sets the
    // same clip again.
    cairo_restore(cr);

    // The glass: a faint reflection across the upper left.
    cairo_save(cr);
    rounded_box(cr, screen, 2);
    cairo_clip(cr);
    cairo_pattern_t* glare =
        cairo_pattern_create_linear(screen.x, screen.y, screen.x + 80, screen.y + 80);
    // The white fades from 7 percent to nothing at 80 across and down. A gradient keeps its last
    // colour beyond its end, so the rest of the screen is left as it was.
    cairo_pattern_add_color_stop_rgba(glare, 0, 1, 1, 1, 0.07);
    cairo_pattern_add_color_stop_rgba(glare, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glare);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this gives up just the one made here.
    cairo_pattern_destroy(glare);
    cairo_restore(cr);
    // Drawn after the clip is lifted, since the edge lies 1 outside the screen and would be cut
    // away.
    bevel(cr, screen.grown(1), 3, false, 1.5);
}

}  // namespace

// Places the bezel in the frame's inner box, the screen from the bezel, and the keys and lettering
// from the screen, so a shift of the bezel carries them all. The boxes put in fixtures are what
// the panel test hands to placard_faults; a part moved here must take its box with it.
void draw_gps_unit(cairo_t* cr, const LayoutWindow& window, Fixtures& fixtures) {
    const Box inside = draw_subwindow_frame(cr, window, fixtures);
    // The unit's plastic bezel, the screen, and the keys round it.
    const Box unit = {inside.x + 6, inside.y + 2, inside.w - 12, inside.h - 8};
    cast_shadow(cr, unit, 6, {1, 2, colours::kGroove, 0.6});
    metal_plate(cr, unit, 6, {{44, 46, 50}, {30, 32, 35}, 4, 21}, true, 1.5);

    const Box screen = {unit.x + 10, unit.y + 8, 200, 130};
    // Near black, not pure: pure black is a hole in the background, which the panel test allows
    // nowhere but in the windscreen.
    set_colour(cr, colours::kNearBlack);
    rounded_box(cr, screen.grown(3), 4);
    cairo_fill(cr);
    fixtures.push_back(screen.grown(3));
    moving_map(cr, screen);

    const double keys_x = screen.right() + 12;
    const char* side_keys[][2] = {
        {"RNG+", "RNG−"}, {"D→", "MENU"}, {"FPL", "PROC"}, {"CLR", "ENT"}};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 2; ++col) {
            // Keys 33 by 16 at steps of 38 and 23 leave gaps of 5 and 7. The last row starts 71
            // below the screen's top and ends at 87.
            const Box key = {keys_x + col * 38, screen.y + 2 + row * 23, 33, 16};
            push_key(cr, key, side_keys[row][col]);
            fixtures.push_back(key.grown(1));
        }
    }
    knob(cr, keys_x + 35, screen.bottom() + 24, 17);
    // One box for the knob and its caption: it runs from 6 to 52 below the screen, and the caption
    // is centred at 48.
    fixtures.push_back({keys_x + 17, screen.bottom() + 6, 36, 46});
    draw_centred_text(cr, "PUSH CRSR", {5.5, true, false, 0.3}, keys_x + 35, screen.bottom() + 48,
                      colours::kPlacard);

    const char* soft_keys[] = {"NRST", "OBS", "MSG", "VNAV", "TERR"};
    for (int i = 0; i < 5; ++i) {
        // The five keys run from 2 to 198 across the 200 wide screen: the last starts at 2 + 160
        // and is 36 wide.
        const Box key = {screen.x + 2 + i * 40.0, screen.bottom() + 8, 36, 14};
        push_key(cr, key, soft_keys[i]);
        fixtures.push_back(key.grown(1));
    }
    const Lettering maker = {6, true, false, 0.8};
    const double maker_x = screen.x + 150, maker_y = screen.bottom() + 38;
    draw_centred_text(cr, "SARVEK  SN-450", maker, maker_x, maker_y, {170, 176, 186});
    // Measured with the same text, lettering and centre as the drawing above, so the box fits the
    // ink; change them together.
    fixtures.push_back(text_box(cr, "SARVEK  SN-450", maker, maker_x, maker_y).grown(2));
}
