/*
 * Copies the path and turns each forward slash into a backslash.
 */
#include "platform/path_display.h"

#include <algorithm>

namespace host {

std::string display_path(std::string_view path) {
    std::string shown(path);
    std::replace(shown.begin(), shown.end(), '/', '\\');
    return shown;
}

}  // namespace host
