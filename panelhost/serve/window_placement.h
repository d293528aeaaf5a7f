// Where a window section puts its window on the screen, and what it shows
// at the start: the box from window_pos= (or position=) and window_size=
// (or the background's size times window_size_ratio=), the scale of its
// size_mm units, its ident and title. The reader has said what is wrong
// with the keys; a background that cannot be read is a finding here.
#pragma once

#include <string>
#include <vector>

#include "live_panel.h"
#include "panel/panel_config.h"

namespace panelhost::serve {

WindowView place_window(const host::panel::PanelWindow& section, const PanelSource& source);

// The screen the windows are placed on: the source's, or one at which the
// first window with a window_size shows its background pixel for pixel
// (1024 x 768 when none has one).
void choose_screen(const std::vector<host::panel::PanelWindow>& windows, PanelSource& source);

}  // namespace panelhost::serve
