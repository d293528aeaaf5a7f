/*
 * Explains a missing path by walking it from its root, one part at a time, until a step does not
 * exist. The wording depends on what was reached before that step.
 */
#include "core/missing_path.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/utf8_path.h"

namespace host {

std::string why_missing(std::string_view text) {
    namespace fs = std::filesystem;
    const fs::path path = path_of(text);
    std::error_code error;
    if (fs::exists(path, error)) return "";
    if (path.has_root_name() && !fs::exists(path.root_path(), error))
        return "there is no drive " + utf8_of(path.root_name());
    // From the root (a drive's, on Windows) or the current folder on.
    const fs::path relative = path.relative_path();
    const std::vector<fs::path> parts(relative.begin(), relative.end());
    // Empty for a relative path, so the first part is looked up in the current folder.
    fs::path reached = path.root_path();
    for (size_t i = 0; i < parts.size(); ++i) {
        const fs::path next = reached / parts[i];
        if (fs::exists(next, error)) {
            reached = next;
            continue;
        }
        const std::string folder = reached.empty() ? "the current folder" : utf8_of(reached);
        // With "a.txt/b", the walk reaches a.txt and fails at b because a.txt cannot hold
        // anything.
        if (!reached.empty() && !fs::is_directory(reached, error))
            return folder + " is a file, not a folder";
        const std::string name = "\"" + utf8_of(parts[i]) + "\"";
        // Only a part with more after it must be a folder; the last could be either.
        return i + 1 == parts.size() ? "there is no " + name + " in " + folder
                                     : "there is no folder " + name + " in " + folder;
    }
    return "";
}

}  // namespace host
