// What makes a panel layout drawable and loadable: gauges inside their
// windows and clear of each other, windows on the screen in their bitmaps'
// proportions, and idents and numbers the simulator can tell apart.
#pragma once

#include <string>
#include <vector>

#include "panel_layout.h"

// One line per fault; empty for a sound layout.
std::vector<std::string> layout_faults(const PanelLayout& layout);
