// `panelhost inspect --json`: the module's description (module_description.h)
// as the document whose schema panelhost/README.md gives.
#pragma once

#include <nlohmann/json.hpp>

#include "module_description.h"

namespace panelhost {

using Json = nlohmann::ordered_json;

Json description_json(const ModuleDescription& description);
Json description_json(const XmlModuleDescription& description);

}  // namespace panelhost
