/*
 * Turns a gauge's position, size and mount style into the boxes of its mount, its label and its
 * group's plate, draws those parts with cairo, and tests the boxes for clashes. The geometry runs
 * one way: the gauge's box gives the mount, the mount places the label, and mounts and labels
 * together give the plate. Drawing and testing call the same box functions, so a changed margin
 * moves both together. No state is kept between calls, and the cairo context is needed for
 * measuring text as well as for painting.
 */
#include "placards.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace {

constexpr double kRecessMargin = 2;    // a 19 x 19 button sits in a 23 x 23 recess
constexpr double kBezelWidth = 6;      // the ring shows this far outside the dial
constexpr double kLampHalfWidth = 23;  // a lamp lens is 46 x 24
constexpr double kLampHalfHeight = 12;
constexpr double kLabelGap = 3;  // between a mount and its label
constexpr double kPlateMargin = 7;
constexpr double kPlateTitleRoom = 9;  // above the gauges, for the title on the rule

const Lettering kButtonLabel = {7.5, true, false, 0.4};
const Lettering kDialLabel = {9, true, false, 1.2};
const Lettering kLampLetters = {6.2, true, false, 0.2};

// label_box measures and draw_label engraves with the style chosen here; if the two differed, the
// box tested for clashes would not be the ink on the panel.
const Lettering& label_style(const PanelGauge& g) {
    switch (g.mount) {
        case Mount::bezel:
            return kDialLabel;
        case Mount::lamp:
            return kLampLetters;
        case Mount::recess:
            break;
    }
    return kButtonLabel;
}

double bezel_radius(const PanelGauge& g) {
    return g.w / 2.0 + kBezelWidth;
}

Box united(Box a, Box b) {
    const double x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.bottom(), b.bottom()) - y};
}

std::string describe(const Box& b) {
    std::ostringstream out;
    out << "(" << std::lround(b.x) << ", " << std::lround(b.y) << ", " << std::lround(b.w) << " x "
        << std::lround(b.h) << ")";
    return out.str();
}

void draw_recess(cairo_t* cr, Box b) {
    cairo_save(cr);
    // A soft shadow round the cut-out, the cut-out, and its sunken edge.
    set_colour(cr, colours::kGroove, 0.35);
    rounded_box(cr, b.grown(1), 2.5);
    cairo_fill(cr);
    sunken_box(cr, b, 1.5, colours::kRecess);
    cairo_restore(cr);
}

void draw_bezel(cairo_t* cr, const PanelGauge& g) {
    const Box dial = gauge_box(g);
    const double cx = dial.centre_x(), cy = dial.centre_y();
    const double outer = bezel_radius(g), inner = g.w / 2.0 - 1;
    const double pi = std::numbers::pi;
    cairo_save(cr);
    // The cut-out's shadow on the panel, the ring lit from the upper left,
    // a dark gap where the dial sits, and four screws on the diagonals.
    cast_round_shadow(cr, cx, cy, outer + 2, {1, 1.5, colours::kGroove, 0.5});
    fill_lit_disc(cr, cx, cy, outer,
                  {{0, 0.47, 0.50, 0.55}, {0.5, 0.20, 0.22, 0.25}, {1, 0.11, 0.12, 0.14}});
    set_colour(cr, colours::kNearBlack);
    cairo_arc(cr, cx, cy, inner + 1.5, 0, 2 * pi);
    cairo_fill(cr);
    set_colour(cr, {140, 148, 160}, 0.5);
    cairo_set_line_width(cr, 0.8);
    // Cairo's angles run clockwise on the screen because y points down, so this arc goes from the
    // lower left over the upper left to the upper right, the lit side.
    cairo_arc(cr, cx, cy, inner + 1.9, 0.75 * pi, 1.75 * pi);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        const double a = pi / 4 + i * pi / 2;
        const double r = outer + 4.5;
        screw(cr, cx + r * std::cos(a), cy + r * std::sin(a), 2.4, 0.4 + i * 0.7);
    }
    cairo_restore(cr);
}

void draw_lamp(cairo_t* cr, const PanelGauge& g) {
    annunciator(cr, mount_box(g), g.label, kAmberLens, kLampLetters.size);
}

}  // namespace

Box gauge_box(const PanelGauge& g) {
    return {double(g.x), double(g.y), double(g.w), double(g.h)};
}

Box mount_box(const PanelGauge& g) {
    const Box b = gauge_box(g);
    switch (g.mount) {
        case Mount::recess:
            return b.grown(kRecessMargin);
        case Mount::bezel: {
            // The ring and the screws beyond it.
            const double r = bezel_radius(g) + 2;
            // On a dial 100 wide r is 58. The screws, 60.5 out along the diagonals, are about 43
            // across and 43 down from the centre, so with their radius of 2.4 they stay within
            // this square.
            return {b.centre_x() - r, b.centre_y() - r, 2 * r, 2 * r};
        }
        case Mount::lamp:
            // The lens has a fixed size round the gauge's centre, whatever w and h are.
            return {b.centre_x() - kLampHalfWidth, b.centre_y() - kLampHalfHeight,
                    2 * kLampHalfWidth, 2 * kLampHalfHeight};
    }
    return b;
}

Box label_box(cairo_t* cr, const PanelGauge& g) {
    const Box mount = mount_box(g);
    if (g.mount == Mount::lamp || g.label.empty()) return mount;
    const Lettering& style = label_style(g);
    const Box ink = text_box(cr, g.label, style, 0, 0);
    switch (g.label_side) {
        case LabelSide::below:
            // A 19 x 19 button at (100, 50) has its recess at (98, 48), 23 x 23, so the ink starts
            // at y = 71 + 3 = 74, centred on x = 109.5.
            return {mount.centre_x() - ink.w / 2, mount.bottom() + kLabelGap, ink.w, ink.h};
        case LabelSide::above:
            return {mount.centre_x() - ink.w / 2, mount.y - kLabelGap - ink.h, ink.w, ink.h};
        case LabelSide::left:
            return {mount.x - kLabelGap - ink.w, mount.centre_y() - ink.h / 2, ink.w, ink.h};
        case LabelSide::right:
            return {mount.right() + kLabelGap, mount.centre_y() - ink.h / 2, ink.w, ink.h};
    }
    return mount;
}

Box plate_box(cairo_t* cr, const GaugeGroup& group) {
    // A zero box stands for no plate; draw_plate and placard_faults both test its width.
    if (group.plate_title.empty() || group.gauges.empty()) return {0, 0, 0, 0};
    // Starts from a real mount, since a union begun with a zero box would stretch the plate to the
    // window's corner.
    Box all = mount_box(group.gauges.front());
    for (const PanelGauge& g : group.gauges) {
        all = united(all, mount_box(g));
        if (!g.label.empty()) all = united(all, label_box(cr, g));
    }
    Box plate = all.grown(kPlateMargin);
    // The top moves up and the height grows by the same amount, so the bottom edge stays put. One
    // unlabelled recess (98, 48, 23, 23) gives (91, 41, 37, 37) and then (91, 32, 37, 46).
    plate.y -= kPlateTitleRoom;
    plate.h += kPlateTitleRoom;
    return plate;
}

void draw_plate(cairo_t* cr, const GaugeGroup& group) {
    const Box plate = plate_box(cr, group);
    if (plate.w > 0) titled_rule(cr, plate, group.plate_title);
}

void draw_mount(cairo_t* cr, const PanelGauge& g) {
    switch (g.mount) {
        case Mount::recess:
            draw_recess(cr, mount_box(g));
            break;
        case Mount::bezel:
            draw_bezel(cr, g);
            break;
        case Mount::lamp:
            draw_lamp(cr, g);
            break;
    }
}

void draw_label(cairo_t* cr, const PanelGauge& g) {
    if (g.mount == Mount::lamp || g.label.empty()) return;
    const Box b = label_box(cr, g);
    engrave(cr, g.label, label_style(g), b.centre_x(), b.centre_y());
}

// A first pass over the groups tests the plates and gathers the gauges of the whole window; the
// second tests each gauge, so labels are compared across groups too.
std::vector<std::string> placard_faults(cairo_t* cr, const LayoutWindow& window,
                                        const std::vector<Box>& fixtures) {
    std::vector<std::string> faults;
    auto check_fixtures = [&](const Box& b, const std::string& name) {
        for (const Box& fixture : fixtures) {
            if (b.overlaps(fixture)) {
                faults.push_back(name + " covers the drawing at " + describe(fixture));
            }
        }
    };
    const Box frame = {0, 0, double(window.width), double(window.height)};
    std::vector<const PanelGauge*> gauges;
    std::vector<Box> plates;
    for (const GaugeGroup& group : window.groups) {
        // Gathered before the test for a plate, so that gauges in an untitled group are checked as
        // well.
        for (const PanelGauge& g : group.gauges) gauges.push_back(&g);
        const Box plate = plate_box(cr, group);
        if (plate.w == 0) continue;
        const std::string name = "plate " + group.plate_title + " " + describe(plate);
        if (!plate.inside(frame)) faults.push_back(name + " leaves the window");
        // Only earlier plates are in the list, so a clashing pair is reported once, under the
        // later plate's name.
        for (const Box& other : plates) {
            if (plate.overlaps(other)) faults.push_back(name + " covers another plate");
        }
        check_fixtures(plate, name);
        plates.push_back(plate);
    }
    for (const PanelGauge* g : gauges) {
        check_fixtures(mount_box(*g), g->gauge);
        if (g->label.empty()) continue;
        const Box label = label_box(cr, *g);
        const std::string name = "label " + g->label + " " + describe(label);
        if (!label.inside(frame)) faults.push_back(name + " leaves the window");
        check_fixtures(label, name);
        for (const PanelGauge* other : gauges) {
            if (other == g) continue;
            // Tested for both orders of a pair, because one gauge's label may lie on the other's
            // mount while the other's label is clear.
            if (label.overlaps(mount_box(*other)))
                faults.push_back(name + " covers " + other->gauge);
            if (!other->label.empty() && other < g && label.overlaps(label_box(cr, *other))) {
                faults.push_back(name + " covers label " + other->label);
            }
        }
    }
    return faults;
}
