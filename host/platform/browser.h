// The desktop's own web browser, for panelhost serve --open.
#pragma once

#include <string>

#include "core/result.h"

namespace host {

// Asks the desktop to open `url` (one the program made itself, such as
// http://127.0.0.1:8390/) in its browser, and does not wait for it: with
// xdg-open on POSIX, the shell's "open" on Windows.
Status open_in_browser(const std::string& url);

}  // namespace host
