/*
 * Turns a gauge's mouse rectangles into areas held both in the gauge's own units and in window
 * coordinates, and answers questions about them. The two point lookups work in own units and let
 * the last matching area win; area_map samples them cell by cell to describe the whole gauge.
 * covered_clicks works on the window rectangles instead, comparing clickable areas with the boxes
 * of gauges later in the list.
 */
#include "panel/mouse_areas.h"

#include <algorithm>

#include "records/record_layout.h"

namespace host::panel {
namespace {

namespace mouse_rect = layout::mouse_rect;

// The part of a that b covers, from 0 to 1, so the order of the arguments matters. If b covers the
// right half of a 10 x 10 a, the result is 50 / 100 = 0.5.
double overlap_share(const Rect& a, const Rect& b) {
    const double w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    if (w <= 0 || h <= 0 || a.width <= 0 || a.height <= 0) return 0;
    return w * h / (a.width * a.height);
}

// A rectangle's far edges, in doubles: a module's box may reach past the
// largest int.
double right(const Box& b) {
    return double(b.x) + double(b.width);
}
double bottom(const Box& b) {
    return double(b.y) + double(b.height);
}

}  // namespace

std::vector<MouseArea> mouse_areas(const std::vector<MouseRectRecord>& rects, PixelSize own,
                                   const Rect& box, std::optional<uint32_t> tooltip) {
    std::vector<MouseArea> areas;
    // A gauge without a size gets scale 0, which avoids dividing by zero and shrinks its areas to
    // nothing in the window.
    const double sx = own.width > 0 ? box.width / own.width : 0;
    const double sy = own.height > 0 ? box.height / own.height : 0;
    for (size_t i = 0; i < rects.size(); ++i) {
        const MouseRectRecord& r = rects[i];
        if (r.rect_kind != mouse_rect::kind_parent && r.rect_kind != mouse_rect::kind_child)
            continue;
        MouseArea area;
        // The index into rects, which runs ahead of the index into areas once a record of another
        // kind has been skipped.
        area.rect = i;
        area.kind = r.rect_kind;
        // An all-zero box stands for the whole gauge.
        area.own = r.box == Box{} ? Box{0, 0, own.width, own.height} : r.box;
        // For a gauge 100 wide drawn 50 wide at x 200, an area at 20 and 40 wide lands at 210 and
        // is 20 wide.
        area.in_window = {box.x + area.own.x * sx, box.y + area.own.y * sy, area.own.width * sx,
                          area.own.height * sy};
        // The tooltip passed in replaces the help id of the first record only.
        area.help_id = i == 0 && tooltip ? *tooltip : r.help_id;
        area.clickable = r.rect_kind == mouse_rect::kind_child && r.click_flags != 0;
        area.click_flags = r.click_flags;
        area.click_fn = r.click_fn;
        area.event_id = r.event_id;
        areas.push_back(area);
    }
    return areas;
}

// The result points into areas, so it holds only while that vector is unchanged; null means no
// clickable area is there.
const MouseArea* click_area_at(const std::vector<MouseArea>& areas, double x, double y) {
    const MouseArea* hit = nullptr;
    for (const MouseArea& a : areas) {
        if (a.clickable && x >= a.own.x && y >= a.own.y && x < right(a.own) && y < bottom(a.own))
            hit = &a;
    }
    return hit;
}

namespace {

// The far edges are excluded, so a point on the border between two adjoining areas belongs to one
// of them.
bool holds(const MouseArea& a, double x, double y) {
    return x >= a.own.x && y >= a.own.y && x < right(a.own) && y < bottom(a.own);
}

}  // namespace

const MouseArea* tooltip_area_at(const std::vector<MouseArea>& areas, double x, double y) {
    const MouseArea* shown = nullptr;
    for (const MouseArea& a : areas)
        if (a.help_id != 0 && holds(a, x, y)) shown = &a;
    return shown;
}

// Cuts the gauge into a grid along every area's edges. An area from 20 to 60 in a gauge 100 wide
// gives xs 0, 20, 60, 100 and thus three columns. Both tables are indexed by row, then column, and
// hold an index into areas or -1.
AreaMap area_map(const std::vector<MouseArea>& areas, PixelSize own) {
    AreaMap map;
    map.xs = {0, double(own.width)};
    map.ys = {0, double(own.height)};
    for (const MouseArea& a : areas) {
        for (double x : {double(a.own.x), right(a.own)})
            if (x > 0 && x < own.width) map.xs.push_back(x);
        for (double y : {double(a.own.y), bottom(a.own)})
            if (y > 0 && y < own.height) map.ys.push_back(y);
    }
    for (std::vector<double>* edges : {&map.xs, &map.ys}) {
        std::sort(edges->begin(), edges->end());
        // unique drops only neighbouring duplicates, hence the sort first. For a gauge of no width
        // just 0 remains, and the rows have no cells.
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    auto index = [&](const MouseArea* a) { return a ? int(a - areas.data()) : -1; };
    for (size_t j = 0; j + 1 < map.ys.size(); ++j) {
        std::vector<int>& tooltips = map.tooltip.emplace_back();
        std::vector<int>& clicks = map.click.emplace_back();
        // Every point of a cell is alike: its top left stands for it.
        for (size_t i = 0; i + 1 < map.xs.size(); ++i) {
            tooltips.push_back(index(tooltip_area_at(areas, map.xs[i], map.ys[j])));
            clicks.push_back(index(click_area_at(areas, map.xs[i], map.ys[j])));
        }
    }
    return map;
}

std::vector<CoveredClick> covered_clicks(const std::vector<std::vector<MouseArea>>& areas,
                                         const std::vector<std::optional<Rect>>& boxes) {
    std::vector<CoveredClick> covered;
    for (size_t i = 0; i < areas.size(); ++i) {
        for (size_t a = 0; a < areas[i].size(); ++a) {
            if (!areas[i][a].clickable) continue;
            // Both lists are indexed by gauge, and only a later gauge can cover an earlier one.
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                if (!boxes[j]) continue;
                const double share = overlap_share(areas[i][a].in_window, *boxes[j]);
                if (share <= 0) continue;
                covered.push_back({i, a, j, share});
                // One entry per area: the first later box that overlaps it, even if another covers
                // more.
                break;
            }
        }
    }
    return covered;
}

}  // namespace host::panel
