// The folder the running program's file lies in: an installed panelhost
// finds the modules and its page's files beside itself.
#pragma once

#include <optional>
#include <string>

namespace host {

// As UTF-8 text, like every path the host holds; nothing when the system
// cannot say.
std::optional<std::string> program_folder();

}  // namespace host
