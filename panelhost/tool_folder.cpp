/*
 * Finds the running program's folder through Linux's /proc/self/exe link; a failed read gives
 * none, not an exception.
 */
#include "tool_folder.h"

#include <filesystem>

namespace panelhost {

std::optional<std::string> tool_folder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return self.parent_path().string();
}

}  // namespace panelhost
