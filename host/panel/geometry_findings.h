// Where a panel's gauges and windows lie against what holds them, which the
// simulator clips without a word: a gauge box that reaches past its
// window's edge (by how many of the window's own units), lies wholly
// outside it, starts at a negative position or is larger than the window;
// a window that reaches past the screen by more than a pixel. And the box
// the tool gives a gauge line whose gauge's own size it does not know.
//
// Each finding stands at the field to change: the x or y of a position,
// the w or h of a size (or x and y where no size is written), with the
// field's span; a window at its window_pos=, window_size= or position=
// value, else its section's header. A gauge past one edge or at a negative
// position, no larger than its window, carries its one fix: moved inside,
// its x or y set so that its box ends at the far edge or starts at the
// near one.
#pragma once

#include <vector>

#include "config/panel_findings.h"
#include "panel/panel_session.h"
#include "panel/start_screen.h"

namespace host::panel {

std::vector<Finding> geometry_findings(const PanelSession& session, const ScreenLayout& screen);

}  // namespace host::panel
