// An edit checked on the file it leaves, read again: what it set reads
// back as it was written, and the lines it touched hold no error they did
// not hold before. So no edit can leave a number that is not one, a gauge
// name that splits at a comma, or a key the simulator reads twice.
#pragma once

#include "config/edit_operations.h"
#include "config/panel_document.h"
#include "config/replacement.h"
#include "core/result.h"

namespace host::panel {

// `before` is the document the edit was made on, `after` the one it left.
Status check_read_back(const PanelDocument& before, const PanelDocument& after, const Edit& edit,
                       const Replacement& replacement);

}  // namespace host::panel
