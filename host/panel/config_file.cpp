/*
 * Resolves a path to one panel.cfg. A missing path is refused first, a path that is not a folder
 * comes back as given, and a folder is searched for its own file. Subfolders are scanned only when
 * that search fails, to put suggestions in the error.
 */
#include "panel/config_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/ascii_case.h"
#include "core/folder_entry.h"
#include "core/missing_path.h"
#include "core/utf8_path.h"

namespace host::panel {
namespace {

namespace fs = std::filesystem;

// An aircraft's folder given for its panel folder: the subfolders that
// hold a panel.cfg ("panel", or "panel.xxx" that an aircraft's
// configuration picks), which the designer probably meant.
std::vector<std::string> panel_folders_in(const fs::path& folder) {
    std::vector<std::string> found;
    std::error_code error;
    // A failed listing ends the loop and keeps what was found; a failed is_directory skips one
    // entry, since increment resets the error.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = utf8_of(it->path().filename());
        // Something must follow the dot: "panel.2" passes, "panel." does not.
        const bool panel_named =
            equal_ignoring_case(name, "panel") ||
            (name.size() > 6 && equal_ignoring_case(name.substr(0, 6), "panel."));
        if (panel_named && it->is_directory(error) &&
            entry_in_any_case(it->path(), "panel.cfg", EntryKind::file))
            found.push_back(utf8_of(it->path()));
    }
    // Directory order is unspecified; sorting keeps the message stable.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

Result<std::string> config_file_of(const std::string& path) {
    std::error_code error;
    const fs::path at = path_of(path);
    if (const std::string missing = why_missing(path); !missing.empty())
        return Error::in(path, "cannot be read: " + missing);
    // A file is accepted whatever its name.
    if (!fs::is_directory(at, error)) return path;
    auto found = entry_in_any_case(at, "panel.cfg", EntryKind::file);
    if (found) return utf8_of(*found);
    std::string message = "the folder holds no panel.cfg";
    const std::vector<std::string> panels = panel_folders_in(at);
    for (size_t i = 0; i < panels.size(); ++i)
        message += (i == 0 ? "; did you mean its panel folder " : " or ") + panels[i];
    if (!panels.empty()) message += "?";
    return Error::in(path, message);
}

}  // namespace host::panel
