// A gauge's mouse rectangles where they lie, and the one rule for what the
// host does with them, used alike by the report, the pictures and the live
// panel:
//
// - a rectangle whose box is (0, 0, 0, 0) covers the whole gauge (the host
//   hands the module the background's size for it);
// - parent and child rectangles carry tooltips; a child that listens for
//   clicks (click_flags not 0) is a click area: a click there calls its
//   click_fn, or, without one, the host sends its event_id itself;
// - where click areas overlap, the one later in the list is hit, as a child
//   lies inside the parent that comes before it; likewise the tooltip shown
//   is that of the last area under the pointer that has one;
// - a gauge drawn later lies on top of an earlier one, so its box covers
//   the earlier one's click areas;
// - an entry of a kind this host does not know is no area, and what a click
//   does where it lies is not known.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "panel/window_layout.h"
#include "records/gauge_records.h"

namespace host::panel {

struct MouseArea {
    size_t rect = 0;  // its index in the gauge's MouseRect list
    uint32_t kind = 0;
    Box own;          // in the gauge's bitmap pixels, the whole gauge resolved
    Rect in_window;   // in window pixels
    uint32_t help_id = 0;  // the tooltip the host shows
    bool clickable = false;
    uint32_t click_flags = 0;
    uint32_t click_fn = 0;  // 0: the host sends event_id itself
    uint32_t event_id = 0;
};

// The parent and child rectangles of `rects` for a gauge of bitmap size
// `own` drawn at `box`. `tooltip` is the first rectangle's help_id as set
// up, which a parameter string may have changed.
std::vector<MouseArea> mouse_areas(const std::vector<MouseRectRecord>& rects, PixelSize own,
                                   const Rect& box, std::optional<uint32_t> tooltip);

// The click area under (x, y), in the gauge's bitmap pixels; null where a
// click does nothing.
const MouseArea* click_area_at(const std::vector<MouseArea>& areas, double x, double y);

// The area whose tooltip shows at (x, y), in the gauge's bitmap pixels:
// the last holding the point that has a help id; null where none shows.
const MouseArea* tooltip_area_at(const std::vector<MouseArea>& areas, double x, double y);

// The rule above for every point of a gauge at once, so that a page can
// look up what lies under the pointer without a rule of its own: the
// gauge's bitmap cut along every area's edges into cells, in each the index
// (of `areas`) of the area whose tooltip shows there and of the click area
// a click there hits, -1 for none. A point (x, y) lies in the cell of the
// last xs[i] <= x and the last ys[j] <= y.
struct AreaMap {
    std::vector<double> xs, ys;  // from 0, ascending; the last is the bitmap's size
    std::vector<std::vector<int>> tooltip, click;  // [row j][column i]
};
AreaMap area_map(const std::vector<MouseArea>& areas, PixelSize own);

struct CoveredClick {
    size_t gauge = 0;  // whose click area (an index of the list given)
    size_t area = 0;   // which of its areas
    size_t covered_by = 0;
    double share = 0;  // of the area that the later gauge covers, 0 to 1
};

// The click areas that a gauge later in the list covers, the first such
// gauge for each. `areas[i]` are gauge i's; `boxes[i]` its box, or nothing
// for a gauge not drawn.
std::vector<CoveredClick> covered_clicks(const std::vector<std::vector<MouseArea>>& areas,
                                         const std::vector<std::optional<Rect>>& boxes);

}  // namespace host::panel
