/*
 * Places labels greedily, one wish at a time. For each wish a list of candidate rectangles is
 * built in order of preference, and the first one that passes the region, label and box tests is
 * taken. A label once taken is never moved and blocks the wishes after it, so the order of the
 * wishes decides who gets the better place.
 */
#include "panel/label_placement.h"

#include <algorithm>
#include <cmath>

namespace host::panel {
namespace {

constexpr double kGap = 1;  // between a label and its box, and between rows
// Absorbs rounding in sums of doubles, so that a label lying exactly on an edge still counts as
// within it.
constexpr double kSlack = 1e-9;

bool holds(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// The tops of the rows on one side of the box that lie within the region,
// nearest the box first.
std::vector<double> rows(const LabelWish& wish, LabelSide side) {
    // Tops differ by the label's height plus the gap, upwards for above. With a box at y 100, a
    // label 10 high and a region from 0, the tops are 89, 78, 67 and so on down to 1.
    const double step = side == LabelSide::above ? -(wish.height + kGap) : wish.height + kGap;
    const double first = side == LabelSide::above ? wish.box.y - wish.height - kGap
                                                  : wish.box.y + wish.box.height + kGap;
    const double highest = wish.region.y;
    const double lowest = wish.region.y + wish.region.height - wish.height;
    // The rows between the box and the region, if it lies outside, are
    // passed over at once.
    const double outside = side == LabelSide::above ? first - lowest : highest - first;
    std::vector<double> tops;
    // Starts at the first row that can lie in the region; a negative distance means the box's
    // nearest row is not beyond it, so k starts at 0. The break below ends the loop, at once if
    // the region is lower than the label.
    for (double k = std::max(0.0, std::ceil(outside / std::abs(step) - kSlack));; ++k) {
        const double top = first + k * step;
        if (top < highest - kSlack || top > lowest + kSlack) break;
        tops.push_back(top);
    }
    return tops;
}

// Every place the wish may take, in the order it prefers them.
std::vector<Rect> candidates(const LabelWish& wish) {
    const Rect& r = wish.region;
    const double w = wish.width, h = wish.height;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. A label wider than its region starts at the region's left and is then refused by
    // holds.
    auto in_region = [&](double x) { return std::clamp(x, r.x, std::max(r.x, r.x + r.width - w)); };
    std::vector<Rect> places;
    const Rect& b = wish.box;
    if (wish.side == LabelSide::inside) {
        for (double y : {b.y + kGap, b.y + b.height - h - kGap})
            for (double x : {b.x + kGap, b.x + b.width - w - kGap}) places.push_back({x, y, w, h});
    }
    const LabelSide first = wish.side == LabelSide::below ? LabelSide::below : LabelSide::above;
    const LabelSide second = first == LabelSide::above ? LabelSide::below : LabelSide::above;
    std::vector<double> tops = rows(wish, first);
    const std::vector<double> far_side = rows(wish, second);
    tops.insert(tops.end(), far_side.begin(), far_side.end());
    std::vector<double> xs{in_region(b.x)};
    // When both alignments come to the same x, the second would only repeat the same places.
    if (const double right = in_region(b.x + b.width - w); right != xs.front()) xs.push_back(right);
    for (double x : xs)
        for (double top : tops) places.push_back({x, top, w, h});
    return places;
}

bool keeps_the_rule(const Rect& place, const LabelWish& wish, std::span<const Rect> boxes,
                    std::span<const Rect> placed) {
    if (!holds(wish.region, place)) return false;
    for (const Rect& p : placed)
        if (place.overlaps(p)) return false;
    for (size_t i = 0; i < boxes.size(); ++i) {
        // An owner of -1 skips nothing here, so such a label must keep off every box. Any other
        // owner must be a valid index of boxes.
        if (int(i) == wish.owner) continue;
        if (wish.owner >= 0 && nested(boxes[size_t(wish.owner)], boxes[i])) continue;
        if (place.overlaps(boxes[i])) return false;
    }
    return true;
}

}  // namespace

bool nested(const Rect& own, const Rect& other) {
    return holds(own, other) || holds(other, own);
}

std::vector<std::optional<Rect>> place_labels(std::span<const LabelWish> wishes,
                                              std::span<const Rect> boxes,
                                              std::span<const Rect> placed_before) {
    std::vector<std::optional<Rect>> result;
    std::vector<Rect> placed(placed_before.begin(), placed_before.end());
    result.reserve(wishes.size());
    for (const LabelWish& wish : wishes) {
        std::optional<Rect> chosen;
        for (const Rect& place : candidates(wish)) {
            if (!keeps_the_rule(place, wish, boxes, placed)) continue;
            chosen = place;
            break;
        }
        if (chosen) placed.push_back(*chosen);
        // Pushed even when empty, so that result[i] belongs to wishes[i].
        result.push_back(chosen);
    }
    return result;
}

}  // namespace host::panel
