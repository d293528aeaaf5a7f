// UTF-8 as the server meets it in what clients send: checked before a
// decoded path is used, and made printable before it is quoted in a reply.
#pragma once

#include <string>
#include <string_view>

namespace panelhost::serve {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing past U+10FFFF.
bool valid_utf8(std::string_view text);

// The text with each byte that is not part of a well-formed character
// written as \xHH, so that it can be quoted in JSON.
std::string escape_invalid_utf8(std::string_view text);

}  // namespace panelhost::serve
