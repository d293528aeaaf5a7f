// Files named as Windows names them: a name matches an entry of a folder
// in any letter case, the exact spelling preferred when both exist.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace host {

enum class EntryKind { any, file, folder };

// The entry of `folder` called `name` in any case; nothing when the folder
// holds none (or cannot be read).
std::optional<std::filesystem::path> entry_in_any_case(const std::filesystem::path& folder,
                                                       std::string_view name,
                                                       EntryKind kind = EntryKind::any);

}  // namespace host
