// A file's digest, so that an edit made from one reading of a file can
// tell whether the file is still as it was read: SHA-256 in lower-case
// hexadecimal, as sha256sum (or Windows' certutil -hashfile FILE SHA256)
// prints it, so that a script can compute the one it gives.
#pragma once

#include <string>
#include <string_view>

namespace host {

std::string sha256_hex(std::string_view bytes);

}  // namespace host
