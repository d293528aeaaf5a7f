// Where a path really leads: absolute, every link, junction and "." or ".."
// resolved, in the system's own spelling. What a check that a file lies
// inside a folder must compare, since a link may lead anywhere. (The C++
// library's canonical() sees no links on Windows.)
#pragma once

#include <string>

#include "core/result.h"

namespace host {

// `path` is UTF-8, and so is the answer. Fails when it leads nowhere.
Result<std::string> real_path(const std::string& path);

}  // namespace host
