// The folder panelhost itself was started from: an installed panelhost lies
// in dist/ beside the modules and its page's files.
#pragma once

#include <optional>
#include <string>

namespace panelhost {

std::optional<std::string> program_folder();

}  // namespace panelhost
