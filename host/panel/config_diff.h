// What an edit did to a panel.cfg, as a person reads it: a unified diff of
// its lines in UTF-8 (whatever the file's encoding), three lines of
// context, headed by the file's name; empty when nothing changed.
#pragma once

#include <string>
#include <vector>

namespace host::panel {

std::string unified_diff(const std::string& name, const std::vector<std::string>& before,
                         const std::vector<std::string>& after);

}  // namespace host::panel
