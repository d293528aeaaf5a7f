#include "platform/program_folder.h"

namespace host {

std::optional<std::filesystem::path> program_folder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return self.parent_path();
}

}  // namespace host
