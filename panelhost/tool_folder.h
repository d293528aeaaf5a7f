// Where panelhost itself lies: an installed panelhost stands in dist/,
// beside the modules it was built with and the page of panelhost serve.
#pragma once

#include <optional>
#include <string>

namespace panelhost {

// The folder of the running program; none when the system does not say.
std::optional<std::string> tool_folder();

}  // namespace panelhost
