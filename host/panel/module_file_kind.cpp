/*
 * Tells a module's kind from whether its path is a folder and, failing that, from its suffix.
 */
#include "panel/module_file_kind.h"

#include <filesystem>
#include <system_error>

#include "core/ascii_case.h"
#include "core/utf8_path.h"

namespace host::panel {

ModuleFile module_file_at(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path at = path_of(path);
    // Tested before the suffix, so a folder named "X.cab" is still a folder. With the error code,
    // a missing path yields false instead of throwing.
    if (fs::is_directory(at, error)) return {ModuleKind::xml_folder, path};
    const std::string suffix = utf8_of(at.extension());
    if (equal_ignoring_case(suffix, ".cab")) return {ModuleKind::cabinet, path};
    if (equal_ignoring_case(suffix, ".dll")) return {ModuleKind::dll, path};
    return {ModuleKind::gau, path};
}

}  // namespace host::panel
