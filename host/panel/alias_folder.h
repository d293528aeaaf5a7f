// Where a panel alias leads. [fltsim] alias=Other/panel names another
// aircraft's panel folder; this host takes it as relative to the aircraft
// root, the folder that holds every aircraft's folder (the simulator's
// Aircraft folder), so that alias=Other/panel is <root>/Other/panel.
// Windows writes it with backslashes and matches names without regard to
// case; on this system each part is matched exactly first, then without
// regard to case.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "config/read_result.h"

namespace host::panel {

// The alias as a relative path: backslashes become "/", and a leading or
// trailing separator and "." parts are dropped. Refused: an empty alias,
// an absolute path or drive letter, and ".." parts that climb out of the
// root.
ReadResult<std::filesystem::path> alias_relative_path(std::string_view alias);

// The panel folder the alias leads to under aircraft_root. Refused, naming
// the alias, when the path is refused above or no folder exists there.
ReadResult<std::filesystem::path> resolve_alias_folder(const std::filesystem::path& aircraft_root,
                                                       std::string_view alias);

}  // namespace host::panel
