// panel_bench's part of docs/performance.md: the instructions of each step
// from callgrind_counts' output, each beside the yardstick (a background
// decoded and written as PNG), then the window redraw timed by the clock.
#pragma once

#include <string>

#include "panel_work.h"

namespace bench::panel {

// 0 when every count was there and every target met, 1 when a target was
// missed, 2 when the counts could not be read or the timed run failed.
int print_report(const std::string& counts_path, const Places& places, int frames);

}  // namespace bench::panel
