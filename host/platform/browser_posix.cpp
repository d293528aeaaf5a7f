/*
 * Starts xdg-open directly, without a shell, so characters such as & in the URL need no quoting.
 */
#include "platform/browser.h"

#include <spawn.h>

#include <cerrno>

#include "platform/system_error.h"

extern char** environ;

namespace host {

Status open_in_browser(const std::string& url) {
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    const int error =
        posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ);
    if (error != 0) {
        // posix_spawnp returns its error number instead of setting errno, so it is copied there
        // for the message.
        errno = error;
        return Error::plain("could not start xdg-open: " + last_system_error());
    }
    return {};
}

}  // namespace host
