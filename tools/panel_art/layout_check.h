// What makes a panel layout drawable: gauges inside their windows and clear
// of each other, windows in their bitmaps' proportions, a bitmap each. What
// makes its panel.cfg loadable is the reader's to say (read_back.h).
#pragma once

#include <string>
#include <vector>

#include "panel_layout.h"

// One line per fault; empty for a sound layout.
std::vector<std::string> layout_faults(const PanelLayout& layout);
