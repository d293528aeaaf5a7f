#include "core/folder_entry.h"

#include <system_error>

#include "core/ascii_case.h"
#include "core/utf8_path.h"

namespace host {
namespace {

namespace fs = std::filesystem;

bool is_kind(const fs::path& path, EntryKind kind) {
    std::error_code error;
    switch (kind) {
        case EntryKind::file:
            return fs::is_regular_file(path, error);
        case EntryKind::folder:
            return fs::is_directory(path, error);
        case EntryKind::any:
            return fs::exists(path, error);
    }
    return false;
}

}  // namespace

std::optional<fs::path> entry_in_any_case(const fs::path& folder, std::string_view name,
                                          EntryKind kind) {
    if (name.empty()) return std::nullopt;
    const fs::path exact = folder / path_of(name);
    if (is_kind(exact, kind)) return exact;
    // Stepped with an error code: a folder that changes or cannot be read
    // while it is listed ends the search instead of throwing.
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        if (equal_ignoring_case(utf8_of(path.filename()), name) && is_kind(path, kind))
            return path;
    }
    return std::nullopt;
}

}  // namespace host
