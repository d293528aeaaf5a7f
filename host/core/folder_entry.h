// Files named as Windows names them: a name matches an entry of a folder
// in any letter case, the exact spelling preferred when both exist, and
// among other spellings the first in byte order, so that the same folder
// gives the same answer on every file system.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class EntryKind { any, file, folder };

// A folder's files and folders, listed once for many names; empty when the
// folder cannot be read (as if nothing were there).
class FolderListing {
  public:
    explicit FolderListing(const std::filesystem::path& folder);
    // The name of the entry called `name` in any case; nothing when the
    // folder holds none of that kind.
    std::optional<std::string> find(std::string_view name, EntryKind kind = EntryKind::any) const;

  private:
    struct Entry {
        std::string name;
        bool folder = false;
    };
    std::vector<Entry> entries_;  // in byte order of their names
};

// The entry of `folder` called `name` in any case; nothing when the folder
// holds none (or cannot be read).
std::optional<std::filesystem::path> entry_in_any_case(const std::filesystem::path& folder,
                                                       std::string_view name,
                                                       EntryKind kind = EntryKind::any);

}  // namespace host
