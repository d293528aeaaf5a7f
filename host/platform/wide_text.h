// UTF-8 and the UTF-16 of Windows' wide-character functions, for the
// Windows side of this folder. Invalid input becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace host {

std::wstring wide_from_utf8(std::string_view text);
std::string utf8_from_wide(std::wstring_view text);

}  // namespace host
