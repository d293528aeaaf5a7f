// A height set on a gauge line that writes no width would make the width
// follow the new height and the gauge's aspect. So that the width stays as
// the gauge is drawn now, such an edit writes it too (SetGaugeField::
// implied_width): the width another edit of the same line sets, else the
// one the running panel draws the gauge with, in the window's units.
#pragma once

#include <vector>

#include "config/edit_operations.h"
#include "config/panel_document.h"
#include "core/result.h"
#include "panel/panel_scene.h"

namespace host::panel {

// The panel is loaded from `source` and set up only when an edit needs it.
Result<std::vector<Edit>> with_drawn_widths(const PanelDocument& document, std::vector<Edit> edits,
                                            const SceneSource& source);

}  // namespace host::panel
