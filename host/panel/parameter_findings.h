// What is probably wrong in each gauge line's parameter string, as
// `panelhost explain` says it for the string alone: every warning of the
// explain layer, found by running the module's own code, as a finding at
// the panel.cfg line and column of the character it concerns.
#pragma once

#include <vector>

#include "config/panel_findings.h"
#include "panel/panel_session.h"

namespace host::panel {

// One explainer per loaded module, so that each piece of gauge code has its
// parameter language probed once for the whole panel, from the module as
// it was loaded (never from what the panel's set-ups have left in it).
// Lines whose gauge does not run give none.
std::vector<Finding> parameter_findings(const PanelSession& session);

}  // namespace host::panel
