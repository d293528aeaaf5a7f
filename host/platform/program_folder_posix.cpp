/*
 * Follows Linux's link to the running executable and drops the file name; a failed read gives
 * nothing.
 */
#include "platform/program_folder.h"

#include <filesystem>

namespace host {

std::optional<std::string> program_folder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return self.parent_path().string();
}

}  // namespace host
