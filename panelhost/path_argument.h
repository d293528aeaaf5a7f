// Paths on the command line, taken in the form this system's messages
// print paths in (host::display_path: backslashes on Windows, whichever
// separators the designer typed), so that every path made from them, and
// every message naming one, reads the same way.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "platform/path_display.h"

namespace panelhost {

inline CLI::Validator path_argument() {
    return CLI::Validator(
        [](std::string& path) {
            path = host::display_path(path);
            return std::string();
        },
        "", "path");
}

}  // namespace panelhost
