// The kind of module a path names as a command is given it, told as the
// module search tells the kinds (module_search.h): a folder is a folder of
// XML gauges, a file whose name ends in .cab (in any case) a cabinet of
// them, one ending in .dll a DLL, and any other file a .gau.
#pragma once

#include <string>

#include "panel/module_search.h"

namespace host::panel {

ModuleFile module_file_at(const std::string& path);

}  // namespace host::panel
