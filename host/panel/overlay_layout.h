// The overlay of a panel's windows, laid out before anything of it is
// drawn: every mouse rectangle and every gauge line outlined, and the
// labels (each gauge line's key above its box, why a line shows nothing
// and each tooltip below) placed by the one rule of label_placement.h, in
// the space the overlay is drawn in. That is a window's picture, or the
// screen, where the labels keep their own size whatever a window's scale.
//
// A gauge with a label that finds no place keeping the rule gets a number,
// in or beside its box where one fits, and that label goes to the key
// beside the picture instead: "3  gauge03: not run" (where even the number
// has no place, the entry says where the box is). The pictures, the start
// screen and the live page all lay their overlays out here.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/result.h"
#include "draw/canvas.h"
#include "draw/image.h"
#include "panel/panel_session.h"

namespace host::panel {

struct OverlayOutline {
    Rect box;
    draw::Colour colour;
    double width = 1;
    bool dashed = false;
};

struct OverlayLabel {
    Rect place;
    std::string text;
    draw::Colour colour;
    size_t gauge = 0;     // whose: an index of gauge_boxes
    bool number = false;  // stands for its gauge in the key
};

struct OverlayKeyEntry {
    std::string text;  // "3  gauge03: not run"
    draw::Colour colour;
    size_t gauge = 0;  // an index of gauge_boxes
};

struct OverlayLayout {
    std::vector<OverlayOutline> outlines;
    std::vector<OverlayLabel> labels;
    std::vector<OverlayKeyEntry> key;
    std::vector<Rect> gauge_boxes;  // every gauge line's box, in the overlay's space
};

// One window in the overlay's space: where its picture lies (the picture
// scaled onto that box), where its labels may go, and which of its gauge
// lines showed something of their own.
struct OverlayWindow {
    const LiveWindow* window = nullptr;
    std::vector<bool> drawn;  // by gauge line
    Rect onto;
    Rect region;
};

// name_windows: the key names each gauge's window (the screen's overlay).
OverlayLayout lay_out_overlay(const PanelSession& session, std::span<const OverlayWindow> windows,
                              bool name_windows);

// Which gauge lines of a window show something of their own, as the
// session draws them, for an overlay laid out without drawing.
std::vector<bool> drawable_gauges(const PanelSession& session, const LiveWindow& window);

void draw_overlay(draw::Canvas& c, const OverlayLayout& layout);

// What each of the overlay's colours means, as a legend shows it: an
// outline (its width and whether dashed) or a label's text colour.
struct OverlayLegendEntry {
    enum class Mark { outline, label, number };
    std::string name;  // what it marks, for scripts: "click-area"
    Mark mark = Mark::outline;
    draw::Colour colour;
    double width = 1;
    bool dashed = false;
    std::string meaning;  // "a click area"
};
std::vector<OverlayLegendEntry> overlay_legend();

// The picture with the overlay's key in a strip below it, as wide as the
// picture or its widest entry; the picture itself without a key.
Result<draw::Image> with_key(const draw::Image& picture, const OverlayLayout& layout);

}  // namespace host::panel
