// Where a window section puts its window on the screen, and what it shows
// at the start: the box from window_pos= (or position=) and window_size=
// (or the background's size times window_size_ratio=), the scale of its
// size_mm units, its ident and title. Anything it cannot read becomes a
// finding on the window.
#pragma once

#include <map>
#include <string>

#include "live_panel.h"
#include "panel_file.h"

namespace panelhost::serve {

WindowView place_window(const WindowSection& section, const std::map<int, std::string>& titles,
                        const PanelSource& source);

}  // namespace panelhost::serve
