// The overhead: a row of annunciators over the electrical, fuel, lighting
// and anti-ice switches, each section in its titled rule.
#include <cmath>
#include <numbers>

#include "window_drawings.h"

namespace {

constexpr double kSwitchPitch = 33;
const Lettering kSwitchLabel = {6, true, false, 0.3};

struct Section {
    const char* title;
    double left;
    int cells;     // switch positions; a cell without a switch is left for a gauge
    double extra;  // added to the last cell, for a gauge's wider label
    const char* switches[5];
};

// The fuel section's last cell is left for the button that opens the fuel levers.
const Section kSections[] = {
    {"ELECTRICAL", 10, 4, 0, {"BATT", "GEN 1", "GEN 2", "APU"}},
    {"FUEL", 150, 4, 14, {"PUMP L", "PUMP R", "X FEED"}},
    {"LIGHTS", 304, 5, 0, {"NAV", "BCN", "STROBE", "LAND", "TAXI"}},
    {"ANTI-ICE", 477, 3, 0, {"WING", "ENG 1", "ENG 2"}},
};

struct Light {
    const char* words;
    const LensColours* lens;
};

const Light kLights[] = {
    {"BATT DISCH", &kAmberLens},   {"GEN 1 OFF", &kAmberLens},    {"GEN 2 OFF", &kAmberLens},
    {"L FUEL PRESS", &kAmberLens}, {"R FUEL PRESS", &kAmberLens}, {"PACK HOT", &kAmberLens},
    {"BLEED LEAK", &kAmberLens},   {"WING ICE", &kGreenLens},     {"ENG ICE", &kGreenLens},
    {"APU FIRE", &kRedLens},
};

// A bat-handle toggle switch, thrown up, seen from below and in front.
void toggle_switch(cairo_t* cr, double cx, double cy) {
    const double pi = std::numbers::pi;
    cairo_save(cr);
    // The guard plate, the hex nut, then the lever and its ball.
    cast_round_shadow(cr, cx, cy, 7.5, {0.8, 1.2, colours::kGroove, 0.6});
    cairo_pattern_t* nut = cairo_pattern_create_linear(cx - 7, cy - 7, cx + 7, cy + 7);
    cairo_pattern_add_color_stop_rgb(nut, 0, 0.78, 0.80, 0.83);
    cairo_pattern_add_color_stop_rgb(nut, 1, 0.32, 0.34, 0.37);
    cairo_set_source(cr, nut);
    for (int i = 0; i < 6; ++i) {
        const double a = pi / 6 + i * pi / 3;
        cairo_line_to(cr, cx + 7 * std::cos(a), cy + 7 * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(nut);
    set_colour(cr, {24, 26, 30});
    cairo_arc(cr, cx, cy, 3.4, 0, 2 * pi);
    cairo_fill(cr);
    cairo_pattern_t* lever = cairo_pattern_create_linear(cx - 2.5, 0, cx + 2.5, 0);
    cairo_pattern_add_color_stop_rgb(lever, 0, 0.92, 0.93, 0.95);
    cairo_pattern_add_color_stop_rgb(lever, 1, 0.45, 0.47, 0.50);
    cairo_set_source(cr, lever);
    cairo_move_to(cr, cx - 1.6, cy);
    cairo_line_to(cr, cx - 2.6, cy - 12);
    cairo_line_to(cr, cx + 2.6, cy - 12);
    cairo_line_to(cr, cx + 1.6, cy);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy - 12.5, 3, 0, 2 * pi);
    cairo_fill(cr);
    cairo_pattern_destroy(lever);
    cairo_restore(cr);
}

void draw_section(cairo_t* cr, const Section& s, double top, double bottom, Fixtures& fixtures) {
    const Box rule = {s.left, top, s.cells * kSwitchPitch + s.extra, bottom - top};
    titled_rule(cr, rule, s.title);
    for (int i = 0; i < s.cells && s.switches[i]; ++i) {
        const double cx = rule.x + (i + 0.5) * kSwitchPitch;
        engrave(cr, s.switches[i], kSwitchLabel, cx, top + 12);
        toggle_switch(cr, cx, top + 40);
        fixtures.push_back({cx - kSwitchPitch / 2 + 1, top + 6, kSwitchPitch - 2, 52});
        draw_centred_text(cr, "ON", {5, true, false, 0.3}, cx, top + 22, {190, 196, 204});
        draw_centred_text(cr, "OFF", {5, true, false, 0.3}, cx, top + 53, {190, 196, 204});
    }
}

}  // namespace

void draw_overhead(cairo_t* cr, const LayoutWindow& window, Fixtures& fixtures) {
    const Box inside = draw_subwindow_frame(cr, window, fixtures);
    const double pitch = (inside.w - 16) / std::size(kLights);
    for (size_t i = 0; i < std::size(kLights); ++i) {
        const Box lens = {inside.x + 10 + i * pitch, inside.y + 4, pitch - 6, 20};
        fixtures.push_back(lens.grown(1.5));
        annunciator(cr, lens, kLights[i].words, *kLights[i].lens, 5.6);
    }
    for (const Section& s : kSections) draw_section(cr, s, inside.y + 40, inside.y + 112, fixtures);
}
