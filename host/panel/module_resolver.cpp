#include "panel/module_resolver.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/ascii_case.h"

namespace host::panel {
namespace {

// The file in `folder` named `name` in any case, preferring the exact spelling.
std::optional<std::string> file_in(const std::string& folder, const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path exact = fs::path(folder) / name;
    if (fs::is_regular_file(exact, error)) return exact.string();
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error)) continue;
        if (equal_ignoring_case(entry.path().filename().string(), name))
            return entry.path().string();
    }
    return std::nullopt;
}

}  // namespace

ModuleSearch ModuleResolver::find(std::string_view module) const {
    ModuleSearch search{std::string(module), {}, {}, {}};
    const std::string name = std::string(module) + ".gau";
    for (const SearchPlace& place : places_) {
        auto path = file_in(place.folder, name);
        search.tried.push_back(
            path.value_or((std::filesystem::path(place.folder) / name).string()));
        if (!path) continue;
        if (!search.found)
            search.found = *path;
        else if (std::error_code same; !std::filesystem::equivalent(*search.found, *path, same))
            search.also_found.push_back(*path);
    }
    return search;
}

}  // namespace host::panel
