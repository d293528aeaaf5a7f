/*
 * Turns the calling thread's errno into the C library's message text.
 */
#include "platform/system_error.h"

#include <cerrno>
#include <cstring>

namespace host {

std::string last_system_error() {
    return std::strerror(errno);
}

}  // namespace host
