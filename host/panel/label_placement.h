// Where the overlay's labels go, so that each can be read: real panels put
// several gauge lines at one corner and pack small buttons a pixel apart,
// and labels drawn each at its own box would lie on top of each other, on
// the next gauge, or past the picture's edge.
//
// The rule: a label lies within its region (the picture, or its window's
// place on the screen), covers no label placed before it, and covers no
// gauge's box but its own gauge's and those nested with it (one box holding
// the other). Each label wants to sit just above or just below the box it
// names; it takes the first place, in this order, that keeps the rule:
//
// - at the box's left edge (moved in from the region's sides): its own
//   side's row, then the rows further from the box, a pixel apart; then
//   the rows on the other side of the box, from the box outwards;
// - the same rows at the box's right edge.
//
// A label asked for inside its box (a number standing for the box) tries
// the box's four corners first, then the rows above and below it. A label
// with no place that keeps the rule is not placed: the overlay then numbers
// its box and gives it in a key beside the picture (overlay_layout.h).
//
// The placement depends on nothing but its input (the Linux and Windows
// builds, whose fonts differ, place alike when they are given the same
// sizes).
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "panel/window_layout.h"

namespace host::panel {

enum class LabelSide { above, below, inside };

struct LabelWish {
    Rect box;  // what the label names
    LabelSide side = LabelSide::above;
    double width = 0;  // the label's own size
    double height = 0;
    Rect region;     // where it must lie
    int owner = -1;  // the gauge it belongs to: an index of the boxes given, or -1
};

// Whether a label of the gauge with box `own` may lie on `other`: the same
// box, or one holding the other.
bool nested(const Rect& own, const Rect& other);

// Each wish's label, in order: the earlier a wish, the nearer its place;
// nothing for one that has no place keeping the rule. `boxes` are every
// gauge's box; `placed` labels placed before, which these keep off too.
std::vector<std::optional<Rect>> place_labels(std::span<const LabelWish> wishes,
                                              std::span<const Rect> boxes,
                                              std::span<const Rect> placed = {});

}  // namespace host::panel
