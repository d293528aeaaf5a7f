// The radio stack: a communication and a navigation radio, the ADF and the
// transponder, each head with its frequencies lit in seven-segment figures.
#include "seven_segment.h"
#include "window_drawings.h"

namespace {

constexpr double kHeadHeight = 44;
// Three pixels show between heads, 47 less the head's 44. Four heads take 3 x 47 + 44 = 185
// pixels.
constexpr double kHeadPitch = 47;
const SegmentStyle kFigures = {15, {255, 156, 52}, {36, 24, 19}};
const Lettering kSmall = {5.5, true, false, 0.4};

struct Head {
    const char* name;
    const char* active;
    const char* standby;  // empty for a head that shows one figure
    const char* key;      // the push key beside the display
};

const Head kHeads[] = {
    {"COM 1", "121.50", "118.30", "⇄"},
    {"NAV 1", "110.30", "113.90", "⇄"},
    {"ADF", "350", "278", "FRQ"},
    {"XPDR", "1200", "", "IDT"},
};

// Offsets are from the head's top left, except the knob's, which is set from the right edge and so
// moves with the window's width.
void draw_head(cairo_t* cr, Box head, const Head& h) {
    cast_shadow(cr, head, 4, {1, 1.5, colours::kGroove, 0.6});
    metal_plate(cr, head, 4, {{46, 48, 53}, {32, 34, 38}, 4, 31}, true);
    engrave(cr, h.name, {6.5, true, false, 0.6}, head.x + 20, head.y + 10);

    const Box display = {head.x + 38, head.y + 7, 164, 30};
    sunken_box(cr, display, 2, {18, 14, 13}, 1.5);
    const double figures_top = display.y + 10;
    // An empty standby string selects the single-figure layout, where the active figure's right
    // edge moves from 78 to 110 pixels into the display.
    const bool two = h.standby[0] != '\0';
    const double active_right = two ? display.x + 78 : display.x + 110;
    draw_segments(cr, h.active, active_right, figures_top, kFigures);
    draw_centred_text(cr, two ? "USE" : "ALT", kSmall, display.x + 11, display.y + 6,
                      {200, 130, 60});
    if (two) {
        draw_segments(cr, h.standby, display.right() - 6, figures_top, kFigures);
        draw_centred_text(cr, "STBY", kSmall, display.x + 96, display.y + 6, {200, 130, 60});
    } else {
        draw_centred_text(cr, "R", kSmall, display.right() - 12, display.y + 6, {200, 130, 60});
    }

    push_key(cr, {display.right() + 6, head.y + 13, 22, 18}, h.key, h.key[0] == 'I' ? 5.5 : 8);
    knob(cr, head.right() - 24, head.centre_y(), 15);
}

// The audio selector along the bottom: keys with their little lamps.
void draw_audio_keys(cairo_t* cr, Box strip) {
    const char* keys[] = {"COM1", "COM2", "NAV1", "ADF"};
    for (int i = 0; i < 4; ++i) {
        const Box key = {strip.x + i * 34.0, strip.y, 30, 15};
        push_key(cr, key, keys[i], 5.5);
        // The indices refer to `keys`, so COM1 and NAV1 are lit; reordering the names would light
        // others.
        set_colour(cr, i == 0 || i == 2 ? colours::kGreen : Rgb{30, 60, 38});
        cairo_rectangle(cr, key.centre_x() - 4, key.y - 4, 8, 2);
        cairo_fill(cr);
    }
}

}  // namespace

void draw_radio_stack(cairo_t* cr, const LayoutWindow& window, Fixtures& fixtures) {
    // Comes first because it paints over the whole window; the box it returns starts below the
    // title band.
    const Box inside = draw_subwindow_frame(cr, window, fixtures);
    for (size_t i = 0; i < std::size(kHeads); ++i) {
        const Box head = {inside.x + 6, inside.y + 4 + i * kHeadPitch, inside.w - 12, kHeadHeight};
        draw_head(cr, head, kHeads[i]);
        fixtures.push_back(head);
    }
    const Box audio = {inside.right() - 146, inside.bottom() - 22, 140, 15};
    draw_audio_keys(cr, audio);
    // Reaches 5 above the keys, to take in the lamps drawn 4 above them, and 2 below them: 15 + 7
    // - 5 = 17.
    fixtures.push_back({audio.x - 1, audio.y - 5, audio.w + 2, audio.h + 7});
}
