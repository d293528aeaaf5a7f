#include "contained_path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "core/ascii_case.h"
#include "core/utf8_path.h"
#include "platform/real_path.h"

namespace panelhost::serve {
namespace {

namespace fs = std::filesystem;

ContainedPath refuse(int status, std::string message) {
    return {status, std::move(message), {}};
}

}  // namespace

ContainedPath contained_path(const std::string& folder, const std::string& raw_target,
                             const std::string& relative) {
    // A separator or a NUL hidden in percent-encoding is never part of a
    // file name a panel uses; refusing it outright keeps decoding from
    // changing what the checks below saw.
    const std::string raw = host::ascii_lowercase(raw_target.substr(0, raw_target.find('?')));
    for (const char* hidden : {"%2f", "%5c", "%00"})
        if (raw.find(hidden) != std::string::npos)
            return refuse(400, "percent-encoded separators and NUL are not accepted in a path");
    if (relative.empty()) return refuse(404, "no file named");
    if (relative.front() == '/' || relative.find('\\') != std::string::npos ||
        relative.find('\0') != std::string::npos)
        return refuse(403, "only paths relative to the panel folder are served");
    std::stringstream segments(relative);
    std::string segment;
    while (std::getline(segments, segment, '/'))
        if (segment == "..") return refuse(403, "'..' leaves the panel folder; it is not served");

    const auto root = host::real_path(folder);
    if (!root) return refuse(404, "the panel folder cannot be read");
    const auto real =
        host::real_path(host::utf8_of(host::path_of(*root) / host::path_of(relative)));
    if (!real) return refuse(404, "no such file in the panel folder: " + relative);
    // The root with the system's separator after it ("/panel/", "C:\\panel\\").
    const std::string prefix = host::utf8_of(host::path_of(*root) / "");
    if (real->rfind(prefix, 0) != 0)
        return refuse(403, relative + " lies outside the panel folder (a link out); not served");
    std::error_code ec;
    if (!fs::is_regular_file(host::path_of(*real), ec))
        return refuse(404, relative + " is not a file");
    return {200, {}, *real};
}

}  // namespace panelhost::serve
