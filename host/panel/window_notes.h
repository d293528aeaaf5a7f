// What the tool assumes of a panel's windows, and what they lack, said once
// for all windows alike (group_repeated_notes): a window without ident= is
// taken for the main panel, one without a title has none in the view menu,
// a plate is filled with the window's background_color=.
#pragma once

#include <vector>

#include "config/panel_findings.h"

namespace host::panel {

struct PanelConfig;
struct SceneWindow;

// Notes about the windows loaded, each at its section's header.
std::vector<Finding> window_notes(const PanelConfig& config,
                                  const std::vector<SceneWindow>& windows);

}  // namespace host::panel
