// The system's own words for why its latest call failed, for messages.
#pragma once

#include <string>

namespace host {

// errno on POSIX, GetLastError() on Windows, as text.
std::string last_system_error();

}  // namespace host
