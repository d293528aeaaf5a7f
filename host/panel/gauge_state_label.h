// What a gauge line that shows nothing of its own is labelled with, in the
// overlay, the report and on the page: "module not found", "stopped".
#pragma once

#include <string_view>

#include "panel/panel_session.h"

namespace host::panel {

std::string_view not_running_label(NotRunning state);

}  // namespace host::panel
