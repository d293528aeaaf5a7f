// Writing a file a person keeps, as editors write it: the new bytes into a
// temporary file in the same folder, then renamed over the old one, so
// that the file is at every moment either as it was or wholly new, and
// keeps its permissions. Paths are UTF-8; errors name the path as given.
#pragma once

#include <string>
#include <string_view>

#include "core/result.h"

namespace host {

// Refused when the file is marked read-only: no write permission for
// anyone (POSIX), its Read-only attribute (Windows); or, on POSIX, when
// this user may not write it. Checked here rather than left to the
// system, since an administrator or root may write any file, and the
// rename below would replace a file it may not write.
Status check_writable(const std::string& path);

// The file's bytes replaced by `bytes`, atomically; the file keeps its
// permissions (POSIX: its mode, and its owner when the user may give it;
// Windows: its attributes and its access rules, its DACL).
// On Windows a file another program holds open cannot be replaced; that
// is tried again for a while, then refused.
Status replace_file(const std::string& path, std::string_view bytes);

// A new file of `bytes`, with the permissions of the file `like`;
// refused, and nothing written, when `path` exists.
Status create_file_like(const std::string& path, std::string_view bytes, const std::string& like);

}  // namespace host
