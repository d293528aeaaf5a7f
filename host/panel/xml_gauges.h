// The gauges of an XML gauge module, a folder or a cabinet: one per XML file
// at its top level, named as the file without ".xml" in any case
// ("KY_197.xml" holds the gauge KY_197), as designers observe the simulator
// to name them. Files in subfolders, or with a path inside a cabinet, are
// taken for the gauges' own files (bitmaps and the like) and not listed.
#pragma once

#include <string>
#include <vector>

#include "core/result.h"
#include "panel/module_search.h"

namespace host::panel {

// The gauge names, sorted; an error naming the file when the folder cannot
// be listed or the cabinet cannot be read. Only for ModuleKind::xml_folder
// and ModuleKind::cabinet.
Result<std::vector<std::string>> xml_gauge_names(const ModuleFile& module);

}  // namespace host::panel
