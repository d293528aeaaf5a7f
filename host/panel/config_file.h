// The panel.cfg a command names: the file itself, or the one in a panel
// folder (in any letter case, as Windows finds it).
#pragma once

#include <string>

#include "core/result.h"

namespace host::panel {

// UTF-8 in and out; refused when a folder holds no panel.cfg.
Result<std::string> config_file_of(const std::string& path);

}  // namespace host::panel
