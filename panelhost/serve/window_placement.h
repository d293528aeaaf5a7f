// Where a window section puts its window on the screen, and what it shows
// at the start: the box from window_pos= (or position=) and window_size=
// (or the background's size times window_size_ratio=), the scale of its
// size_mm units, its ident and title. The reader has said what is wrong
// with the keys; a background that cannot be read is a finding here.
#pragma once

#include <string>

#include "live_panel.h"
#include "panel/panel_config.h"

namespace panelhost::serve {

WindowView place_window(const host::panel::PanelWindow& section, const PanelSource& source);

}  // namespace panelhost::serve
