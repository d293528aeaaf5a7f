#include "panel/label_placement.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace host::panel {
namespace {

constexpr double kGap = 1;  // between a label and its box, and between rows

double covered_area(const Rect& r, std::span<const Rect> placed) {
    double area = 0;
    for (const Rect& p : placed) {
        const double w = std::min(r.x + r.width, p.x + p.width) - std::max(r.x, p.x);
        const double h = std::min(r.y + r.height, p.y + p.height) - std::max(r.y, p.y);
        if (w > 0 && h > 0) area += w * h;
    }
    return area;
}

// The top of the row next to the box on one side.
double nearest_top(const LabelWish& wish, LabelSide side) {
    return side == LabelSide::above ? wish.box.y - wish.height - kGap
                                    : wish.box.y + wish.box.height + kGap;
}

// The tops of the rows on one side of the box that lie within the picture,
// nearest the box first.
std::vector<double> rows(const LabelWish& wish, LabelSide side, double picture_height) {
    const double step = side == LabelSide::above ? -(wish.height + kGap) : wish.height + kGap;
    const double first = nearest_top(wish, side);
    const double lowest = picture_height - wish.height;  // the lowest top within
    // The rows between the box and the picture, if it lies outside, are
    // passed over at once.
    const double outside = side == LabelSide::above ? first - lowest : -first;
    std::vector<double> tops;
    for (double k = std::max(0.0, std::ceil(outside / std::abs(step)));; ++k) {
        const double top = first + k * step;
        if (top < 0 || top > lowest) break;
        tops.push_back(top);
    }
    return tops;
}

Rect place(const LabelWish& wish, PixelSize picture, std::span<const Rect> placed) {
    const double x = std::clamp(wish.box.x, 0.0, std::max(0.0, picture.width - wish.width));
    const LabelSide other = wish.side == LabelSide::above ? LabelSide::below : LabelSide::above;
    std::vector<double> tops = rows(wish, wish.side, picture.height);
    const std::vector<double> far_side = rows(wish, other, picture.height);
    tops.insert(tops.end(), far_side.begin(), far_side.end());
    if (tops.empty()) {
        // No row lies within (a picture hardly higher than the label, a
        // box that fills it): the row next to the box, brought inside.
        const double top = std::clamp(nearest_top(wish, wish.side), 0.0,
                                      std::max(0.0, picture.height - wish.height));
        return {x, top, wish.width, wish.height};
    }
    Rect best{x, tops.front(), wish.width, wish.height};
    double least = covered_area(best, placed);
    for (double top : tops) {
        if (least == 0) break;
        const Rect r{x, top, wish.width, wish.height};
        const double area = covered_area(r, placed);
        if (area < least) std::tie(best, least) = std::pair(r, area);
    }
    return best;
}

}  // namespace

std::vector<Rect> place_labels(std::span<const LabelWish> wishes, PixelSize picture) {
    std::vector<Rect> placed;
    placed.reserve(wishes.size());
    for (const LabelWish& wish : wishes) placed.push_back(place(wish, picture, placed));
    return placed;
}

}  // namespace host::panel
