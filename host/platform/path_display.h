// A path as this system's messages write it. On Windows that is with
// backslashes ("C:\Sim\Aircraft\My Jet\panel\panel.cfg"), the form
// designers type and read there, whichever separators a path was given
// with; elsewhere the path as it is. Both separators name the same file on
// Windows, so a path in this form opens as the original did.
#pragma once

#include <string>
#include <string_view>

namespace host {

std::string display_path(std::string_view path);

}  // namespace host
