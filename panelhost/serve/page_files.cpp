/*
 * Turns a requested name into a response that streams one file of the page folder, or into a JSON
 * error. The name is checked as text first; then folder and file are both resolved on disk and
 * compared, so the answer depends on where the file really lies.
 */
#include "page_files.h"

#include <filesystem>

#include "core/utf8_path.h"
#include "platform/real_path.h"

namespace panelhost::serve {
namespace {

namespace fs = std::filesystem;

bool plain_name(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.find("..") != std::string_view::npos)
        return false;
    // Slashes, backslashes, colons and percent signs all fail here, so "img/a.png" is refused
    // before the disk is touched.
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '.' && c != '_' && c != '-') return false;
    }
    return true;
}

}  // namespace

std::string content_type_of(std::string_view file_name) {
    // The comparison is case-sensitive: "A.CSS" is sent as application/octet-stream.
    const std::string ext = host::utf8_of(host::path_of(file_name).extension());
    if (ext == ".html") return "text/html; charset=utf-8";
    if (ext == ".css") return "text/css; charset=utf-8";
    if (ext == ".js") return "text/javascript; charset=utf-8";
    if (ext == ".png") return "image/png";
    if (ext == ".svg") return "image/svg+xml";
    return "application/octet-stream";
}

HttpResponse page_asset(const std::string& folder, std::string_view name) {
    const std::string missing = "no page asset named " + std::string(name);
    if (!plain_name(name)) return json_error(404, missing);
    const auto root = host::real_path(folder);
    if (!root) return json_error(500, "the page's folder " + folder + " cannot be read");
    const auto real = host::real_path(host::utf8_of(host::path_of(*root) / host::path_of(name)));
    std::error_code error;
    // A link to a file in a subfolder resolves to another parent and gets the same 404 as an
    // absent name.
    if (!real || host::path_of(*real).parent_path() != host::path_of(*root) ||
        !fs::is_regular_file(host::path_of(*real), error))
        return json_error(404, missing);
    return {200, content_type_of(*real), {}, {}, *real};
}

}  // namespace panelhost::serve
