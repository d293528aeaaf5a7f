/*
 * Hands the path back unchanged, as a string of its own.
 */
#include "platform/path_display.h"

namespace host {

std::string display_path(std::string_view path) {
    return std::string(path);
}

}  // namespace host
