// Where the overlay's labels go, so that none covers another: real panels
// put several gauge lines at one corner and pack small buttons a pixel
// apart, and labels drawn each at its own box would lie on top of each
// other there.
//
// Each label wants to sit just above or just below the box it names, at
// the box's left edge (moved in from the picture's sides). It takes the
// first place, in this order, that lies within the picture and covers no
// label placed before it:
//
// - its own side's row, then the rows further from the box, a pixel apart;
// - the rows on the other side of the box, from the box outwards.
//
// When every row is taken, it takes the one it covers least of (the first
// of equals). So a stack of labels stays at its box's left edge, nearest
// the box first, and the placement depends on nothing but its input (the
// Linux and Windows builds, whose fonts differ, place alike when they are
// given the same sizes).
#pragma once

#include <span>
#include <vector>

#include "panel/window_layout.h"

namespace host::panel {

enum class LabelSide { above, below };

struct LabelWish {
    Rect box;  // what the label names, in the picture's pixels
    LabelSide side = LabelSide::above;
    double width = 0;  // the label's own size
    double height = 0;
};

// Each wish's label, in order: the earlier a wish, the nearer its place.
std::vector<Rect> place_labels(std::span<const LabelWish> wishes, PixelSize picture);

}  // namespace host::panel
