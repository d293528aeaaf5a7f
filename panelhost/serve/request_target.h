// A request's target taken apart: its path and its query, percent-decoded
// and checked to be text before any route sees them.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/result.h"

namespace panelhost::serve {

struct RequestTarget {
    std::string path;                          // decoded, valid UTF-8
    std::map<std::string, std::string> query;  // decoded ('+' is a space), valid UTF-8
};

// Fails, with a message that does not quote the target, when it is not an
// absolute path ("/..."), holds a broken percent-escape, or decodes to
// something that is not UTF-8.
host::Result<RequestTarget> parse_target(std::string_view target);

}  // namespace panelhost::serve
