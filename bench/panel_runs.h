// panel_bench's two runs of the same work (panel_work.h): once with each
// step measured by callgrind (measure.h), and the window redraw timed by
// the clock, outside valgrind, for the live preview's frame budget.
#pragma once

#include <string>

#include "panel_work.h"

namespace bench::panel {

// Each step once, as measure.h describes; a step that fails stops the run.
void run_measured(const Places& places);

struct FrameTimes {
    std::string window;  // "Window00"
    int width = 0;       // its pixels
    int height = 0;
    int frames = 0;
    double redraw_ms = 0;    // the fastest redraw of the window for a new value
    double served_ms = 0;    // the same with its PNG written
    double baseline_ms = 0;  // the fastest background decoded and written as PNG
};

// `frames` redraws, each for a new needle value, and a few with the PNG
// written and of the yardstick; the minimum of each kind.
host::Result<FrameTimes> time_frames(const Places& places, int frames);

}  // namespace bench::panel
