// The folder the running program's file lies in: an installed panelhost
// finds the modules and its page's files beside itself.
#pragma once

#include <filesystem>
#include <optional>

namespace host {

// Nothing when the system cannot say.
std::optional<std::filesystem::path> program_folder();

}  // namespace host
