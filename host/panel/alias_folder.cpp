#include "panel/alias_folder.h"

#include <system_error>
#include <vector>

#include "core/folder_entry.h"
#include "core/utf8_path.h"

namespace host::panel {
namespace {

Error refused(std::string_view alias, const std::string& why) {
    return Error::plain("alias '" + std::string(alias) + "': " + why);
}

}  // namespace

ReadResult<std::filesystem::path> alias_relative_path(std::string_view alias) {
    std::string text(alias);
    for (char& c : text)
        if (c == '\\') c = '/';
    if (text.empty()) return refused(alias, "names no folder");
    if (text.front() == '/' || (text.size() >= 2 && text[1] == ':'))
        return refused(alias, "is an absolute path; an alias is relative to the aircraft folder");
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t slash = text.find('/', start);
        if (slash == std::string::npos) slash = text.size();
        std::string part = text.substr(start, slash - start);
        if (part == "..") {
            if (parts.empty()) return refused(alias, "climbs out of the aircraft folder");
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    if (parts.empty()) return refused(alias, "names no folder");
    std::filesystem::path path;
    for (const std::string& part : parts) path /= path_of(part);
    return path;
}

ReadResult<std::filesystem::path> resolve_alias_folder(const std::filesystem::path& aircraft_root,
                                                       std::string_view alias) {
    auto relative = alias_relative_path(alias);
    if (!relative) return relative.error();
    std::filesystem::path folder = aircraft_root;
    for (const auto& part : *relative) {
        auto found = entry_in_any_case(folder, utf8_of(part));
        if (!found) return refused(alias, "no folder " + utf8_of(folder / part));
        folder = *found;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return refused(alias, utf8_of(folder) + " is not a folder");
    return folder;
}

}  // namespace host::panel
