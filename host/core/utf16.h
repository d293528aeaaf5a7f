// UTF-16 little-endian text, as Windows resources hold it, to UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// Unpaired surrogates become U+FFFD.
std::string utf16_to_utf8(const std::vector<uint16_t>& units);

}  // namespace host
