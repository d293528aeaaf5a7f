// Paths held as UTF-8 text, as every path in the host is, and the
// standard library's path type, both ways. On Windows a path is UTF-16 and
// the library reads narrow text in a code page that cannot spell every
// name ("C:\Users\Jörg", a gauge in Greek); these read and write UTF-8 on
// every system. Every path handed to or taken from std::filesystem or a
// file stream goes through them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

std::filesystem::path path_of(std::string_view utf8);
std::string utf8_of(const std::filesystem::path& path);

}  // namespace host
