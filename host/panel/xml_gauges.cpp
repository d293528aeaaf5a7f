/*
 * Lists a module's gauges by collecting file names from its folder or cabinet and putting both
 * through the same filter, gauge_of. The names are sorted at the end, because a directory is read
 * in no fixed order. If the listing fails, its error is returned and no partial list.
 */
#include "panel/xml_gauges.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "core/ascii_case.h"
#include "panel/cabinet_files.h"
#include "core/utf8_path.h"

namespace host::panel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kXml = ".xml";

// The gauge a top-level file name stands for, if it is an XML file.
std::optional<std::string> gauge_of(std::string_view file) {
    if (file.find_first_of("\\/") != std::string_view::npos) return std::nullopt;
    // A file called just ".xml" is refused too, as its gauge would have no name. For "KY_197.XML",
    // 10 - 4 leaves the 6 characters of KY_197.
    if (file.size() <= kXml.size()) return std::nullopt;
    const std::string_view stem = file.substr(0, file.size() - kXml.size());
    if (!equal_ignoring_case(file.substr(stem.size()), kXml)) return std::nullopt;
    return std::string(stem);
}

Result<std::vector<std::string>> folder_file_names(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator entries(path_of(folder), error);
    // The error_code forms do not throw: a failed open or step ends the loop, and the check after
    // it reports the failure.
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        // With an error code of its own, an entry whose type cannot be read is skipped without
        // ending the listing.
        std::error_code type_error;
        if (entries->is_regular_file(type_error))
            names.push_back(utf8_of(entries->path().filename()));
    }
    if (error) return Error::in(folder, "cannot list the folder: " + error.message());
    return names;
}

}  // namespace

Result<std::vector<std::string>> xml_gauge_names(const ModuleFile& module) {
    auto files = module.kind == ModuleKind::cabinet ? cabinet_file_names(module.path)
                                                    : folder_file_names(module.path);
    if (!files) return files.error();
    std::vector<std::string> gauges;
    for (const std::string& file : *files)
        if (auto gauge = gauge_of(file)) gauges.push_back(std::move(*gauge));
    std::sort(gauges.begin(), gauges.end());
    return gauges;
}

}  // namespace host::panel
