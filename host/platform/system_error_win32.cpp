#include "platform/system_error.h"

#include <windows.h>

#include <system_error>

namespace host {

// The system category words Windows error codes through FormatMessage.
std::string last_system_error() {
    return std::system_category().message(int(GetLastError()));
}

}  // namespace host
