// The throttle quadrant: two thrust levers at the climb detent in their
// slots, the detents marked beside them.
#include "window_drawings.h"

namespace {

const Lettering kDetentLabel = {6.5, true, false, 0.5};

struct Detent {
    const char* name;
    double y;
};

void lever(cairo_t* cr, double cx, double cy, double slot_bottom, const char* number) {
    cairo_save(cr);
    // The arm down the slot to the pivot under the pedestal, then the grip.
    cairo_pattern_t* arm = cairo_pattern_create_linear(cx - 2, 0, cx + 2, 0);
    cairo_pattern_add_color_stop_rgb(arm, 0, 0.42, 0.44, 0.48);
    cairo_pattern_add_color_stop_rgb(arm, 1, 0.16, 0.17, 0.19);
    cairo_set_source(cr, arm);
    cairo_rectangle(cr, cx - 2, cy, 4, slot_bottom - cy);
    cairo_fill(cr);
    // cairo_set_source took its own reference, so this gives up only the one from the create call.
    cairo_pattern_destroy(arm);
    // The grip spans cy - 9 to cy + 7. The slots are 54 apart, so two grips 42 wide leave 12
    // pixels between them.
    const Box grip = {cx - 21, cy - 9, 42, 16};
    cast_shadow(cr, grip, 5, {2, 3, {16, 17, 20}, 0.6});
    fill_shaded_box(cr, grip, 5,
                    {{0, 0.52, 0.54, 0.58}, {0.5, 0.26, 0.27, 0.30}, {1, 0.14, 0.15, 0.17}});
    cairo_restore(cr);
    draw_centred_text(cr, number, {8, true, false, 0}, cx, grip.centre_y(), colours::kPlacard);
}

}  // namespace

void draw_throttle_quadrant(cairo_t* cr, const LayoutWindow& window, Fixtures& fixtures) {
    const Box inside = draw_subwindow_frame(cr, window, fixtures);
    const Box pedestal = {inside.x + 8, inside.y + 4, inside.w - 16, inside.h - 36};
    // One fixture for the whole pedestal takes in the slots, levers and marks, so they add none of
    // their own.
    fixtures.push_back(pedestal);
    cast_shadow(cr, pedestal, 5, {1, 2, colours::kGroove, 0.6});
    metal_plate(cr, pedestal, 5, {{44, 47, 52}, {30, 32, 36}, 5, 41}, true);

    const double slots[] = {pedestal.x + 92, pedestal.x + 146};
    const double top = pedestal.y + 14, bottom = pedestal.bottom() - 22;
    // The first two are set from the slot's top and the last two from its bottom, so a taller
    // window widens only the span between CLB and IDLE. The levers below pick CLB by its index, 1.
    const Detent detents[] = {
        {"TO/GA", top + 8}, {"CLB", top + 40}, {"IDLE", bottom - 30}, {"REV", bottom - 6}};
    for (const Detent& d : detents) {
        engrave(cr, d.name, kDetentLabel, pedestal.x + 30, d.y);
        set_colour(cr, colours::kPlacard, 0.75);
        cairo_rectangle(cr, pedestal.x + 50, d.y - 0.5, pedestal.w - 60, 1);
        cairo_fill(cr);
    }
    // Cut after the marks, so that the slots interrupt them, and before the levers, which lie on
    // top.
    for (double x : slots) {
        sunken_box(cr, {x - 4, top, 8, bottom - top}, 4, colours::kNearBlack);
    }
    lever(cr, slots[0], detents[1].y, bottom - 2, "1");
    lever(cr, slots[1], detents[1].y, bottom - 2, "2");
    engrave(cr, "ENG 1", kDetentLabel, slots[0], pedestal.bottom() - 10);
    engrave(cr, "ENG 2", kDetentLabel, slots[1], pedestal.bottom() - 10);
    // The pedestal ends 32 pixels above the bottom of `inside`, so the lamp starts 6 below it;
    // their right edges line up.
    const Box brake = {inside.right() - 62, inside.bottom() - 26, 54, 20};
    annunciator(cr, brake, "PARK BRAKE", kRedLens, 6);
    fixtures.push_back(brake.grown(1.5));
}
