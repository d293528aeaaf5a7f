#include "panel/config_file.h"

#include <filesystem>
#include <system_error>

#include "core/folder_entry.h"
#include "core/utf8_path.h"

namespace host::panel {

Result<std::string> config_file_of(const std::string& path) {
    std::error_code error;
    const std::filesystem::path at = path_of(path);
    if (!std::filesystem::is_directory(at, error)) return path;
    auto found = entry_in_any_case(at, "panel.cfg", EntryKind::file);
    if (!found) return Error::in(path, "the folder holds no panel.cfg");
    return utf8_of(*found);
}

}  // namespace host::panel
