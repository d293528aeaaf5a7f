// The codes of a window's position= key: which point of the screen the
// window is anchored to. Sources disagree on the numbering; this host reads
// the codes row by row, top to bottom and left to right on each row:
//
//     0 top left      1 top centre     2 top right
//     3 centre left   4 centre         5 centre right
//     6 bottom left   7 bottom centre  8 bottom right
//
// A window anchored at a point touches it with the same point of its own:
// code 8 puts the window's bottom right corner in the screen's bottom right
// corner, code 4 centres it. window_pos= overrides position=.
#pragma once

#include <span>
#include <string_view>

namespace host::vocabulary {

struct ScreenAnchor {
    int code;
    std::string_view name;  // "bottom right"
    double x;               // 0 left edge, 0.5 centre, 1 right edge
    double y;               // 0 top edge, 0.5 centre, 1 bottom edge
};

// The nine codes in order, code n at index n.
std::span<const ScreenAnchor> screen_anchors();

// Null for a code that is not one of the nine.
const ScreenAnchor* find_screen_anchor(int code);

}  // namespace host::vocabulary
