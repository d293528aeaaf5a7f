// What is probably wrong in each gauge line's parameter string, as
// `panelhost explain` says it for the string alone: every warning of the
// explain layer, found by running the module's own code, as a finding at
// the panel.cfg line and column of the character it concerns.
#pragma once

#include <vector>

#include "panel/panel_config.h"
#include "panel/panel_findings.h"
#include "panel/panel_scene.h"

namespace host::panel {

// One explainer per loaded module, so that each piece of gauge code has its
// parameter language probed once for the whole panel. Lines whose gauge
// was not found, or whose code faults (drawing reports that), give none.
std::vector<Finding> parameter_findings(const PanelConfig& config,
                                        const std::vector<SceneWindow>& windows);

}  // namespace host::panel
