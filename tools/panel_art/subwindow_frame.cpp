#include <cctype>

#include "window_drawings.h"

namespace {

constexpr double kFrame = 4;       // the raised rim round the window
constexpr double kTitleBand = 26;  // the strip at the top that carries the title placard
const Lettering kTitle = {8.5, true, false, 1.4};

std::string upper_case(const std::string& text) {
    std::string upper;
    for (char c : text) upper += char(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The title's ink, at the left of the title band: the right of it is left
// for the window's close button.
Box title_ink(cairo_t* cr, const LayoutWindow& w) {
    const Box ink = text_box(cr, upper_case(w.title), kTitle, 0, kFrame + kTitleBand / 2 - 1);
    return {kFrame + 12, ink.y, ink.w, ink.h};
}

}  // namespace

void fixed_screw(cairo_t* cr, double cx, double cy, double radius, double turn,
                 Fixtures& fixtures) {
    screw(cr, cx, cy, radius, turn);
    fixtures.push_back({cx - radius - 1, cy - radius - 1, 2 * radius + 2, 2 * radius + 2});
}

Box draw_subwindow_frame(cairo_t* cr, const LayoutWindow& w, Fixtures& fixtures) {
    const Box all = {0, 0, double(w.width), double(w.height)};
    cairo_rectangle(cr, 0, 0, w.width, w.height);
    fill_metal(cr, all, {{40, 45, 53}, {30, 34, 40}, 6, 11});
    const Box face = all.grown(-kFrame);
    rounded_box(cr, face, 3);
    fill_metal(cr, face, {colours::kPanelLight, colours::kPanelDark, 7, 12});
    bevel(cr, all.grown(-0.5), 2, true);
    bevel(cr, face, 3, false);
    for (double x : {face.x + 6, face.right() - 6}) {
        fixed_screw(cr, x, face.bottom() - 6, 2.2, x * 0.1, fixtures);
    }

    const Box ink = title_ink(cr, w);
    const Box placard = ink.grown(5);
    fixtures.push_back(placard);
    metal_plate(cr, placard, 2, {{34, 38, 44}, {26, 29, 34}, 4, 13}, false);
    draw_centred_text(cr, upper_case(w.title), kTitle, ink.centre_x(), ink.centre_y(),
                      colours::kPlacard);
    return {face.x, face.y + kTitleBand, face.w, face.h - kTitleBand};
}
