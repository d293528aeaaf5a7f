/*
 * Finds a folder's entry by name whatever its letter case. The path is first tried on disk as
 * spelt, and the folder is listed only when that fails. The listing is sorted, so the choice among
 * spellings does not hang on the order the file system returns them in.
 */
#include "core/folder_entry.h"

#include <algorithm>
#include <system_error>

#include "core/ascii_case.h"
#include "core/utf8_path.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// The error code is dropped: these calls return false on failure, so a path that cannot be
// examined counts as absent.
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

FolderListing::FolderListing(const fs::path& folder) {
    // Stepped with an error code: a folder that changes or cannot be read
    // while it is listed ends the listing instead of throwing.
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Kept apart from `error`, which ends the loop: an entry whose type cannot be read is
        // skipped and the listing goes on.
        std::error_code type_error;
        if (it->is_directory(type_error))
            entries_.push_back({utf8_of(it->path().filename()), true});
        else if (it->is_regular_file(type_error))
            entries_.push_back({utf8_of(it->path().filename()), false});
    }
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
}

std::optional<std::string> FolderListing::find(std::string_view name, EntryKind kind) const {
    const Entry* any_case = nullptr;
    for (const Entry& entry : entries_) {
        if (kind != EntryKind::any && entry.folder != (kind == EntryKind::folder)) continue;
        if (!equal_ignoring_case(entry.name, name)) continue;
        if (entry.name == name) return entry.name;
        // Remembered, not returned, since the exact spelling may still follow: with "README" and
        // "Readme" listed, "Readme" finds itself and "readme" gets "README".
        if (!any_case) any_case = &entry;
    }
    if (any_case) return any_case->name;
    return std::nullopt;
}

std::optional<fs::path> entry_in_any_case(const fs::path& folder, std::string_view name,
                                          EntryKind kind) {
    // Joining an empty name would give the folder itself, which would then pass as its own entry.
    if (name.empty()) return std::nullopt;
    // The exact spelling needs no listing.
    const fs::path exact = folder / path_of(name);
    if (is_kind(exact, kind)) return exact;
    auto found = FolderListing(folder).find(name, kind);
    if (!found) return std::nullopt;
    return folder / path_of(*found);
}

}  // namespace host
