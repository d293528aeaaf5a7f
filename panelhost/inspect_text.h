// The text form of `panelhost inspect`: the description of
// module_description.h laid out for a person, one field a line with its
// byte offset, pointers in hex with where they lead.
#pragma once

#include <ostream>

#include "module_description.h"

namespace panelhost {

void print_description(std::ostream& out, const ModuleDescription& description);
void print_description(std::ostream& out, const XmlModuleDescription& description);

}  // namespace panelhost
