#include <cerrno>
#include <cstring>

#include "platform/system_error.h"

namespace host {

std::string last_system_error() {
    return std::strerror(errno);
}

}  // namespace host
