#include "page_files.h"

#include <filesystem>

#include "core/utf8_path.h"

namespace panelhost::serve {
namespace {

namespace fs = std::filesystem;

bool plain_name(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.find("..") != std::string_view::npos)
        return false;
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '.' && c != '_' && c != '-') return false;
    }
    return true;
}

}  // namespace

std::string content_type_of(std::string_view file_name) {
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
    std::error_code error;
    const fs::path root = fs::canonical(host::path_of(folder), error);
    if (error) return json_error(500, "the page's folder " + folder + " cannot be read");
    const fs::path real = fs::canonical(root / host::path_of(name), error);
    if (error || real.parent_path() != root || !fs::is_regular_file(real, error))
        return json_error(404, missing);
    const std::string file = host::utf8_of(real);
    return {200, content_type_of(file), {}, {}, file};
}

}  // namespace panelhost::serve
