// A cabinet's file names as text: each carries a flag saying whether it is
// UTF-8; without it the name is ISO-8859-1. Both cabinet readers use this.
#pragma once

#include <string>
#include <string_view>

namespace host::panel {

// The name in UTF-8: as stored when marked UTF-8, else each byte its own
// code point.
std::string cabinet_name_utf8(std::string_view stored, bool marked_utf8);

}  // namespace host::panel
