// What the simulator makes of the windows as a set: which it loads and in
// what order, which it never loads, how they stack, their titles, the
// idents they share and those the views name.
#pragma once

namespace host::panel {

struct PanelConfig;
class FindingCollector;

// Fills reading_order, stacking_order and each window's title, loaded and
// shift_key, with findings about gaps, shared idents, stray titles, idents
// [Views] names that no window has, an alias beside windows and a panel
// without windows.
void derive_window_order(PanelConfig& config, FindingCollector& findings);

}  // namespace host::panel
