/*
 * Goes through char8_t, which std::filesystem takes as UTF-8 on every system, unlike plain char.
 */
#include "core/utf8_path.h"

namespace host {

std::filesystem::path path_of(std::string_view utf8) {
    return std::filesystem::path(
        std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string utf8_of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace host
