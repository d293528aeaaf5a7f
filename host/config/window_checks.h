// Findings about a window's keys taken together: keys that override others,
// a window placed past the screen's edge, a window with nothing to size it.
#pragma once

namespace host::panel {

struct PanelWindow;
class FindingCollector;

void check_window_keys(const PanelWindow& window, FindingCollector& findings);

}  // namespace host::panel
