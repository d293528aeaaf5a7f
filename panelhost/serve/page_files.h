// The page's own files as the server hands them out: by plain name from
// the page folder, each with the content type its name gives it. (The
// panel folder's files are served otherwise: panel_files.h.)
#pragma once

#include <string>
#include <string_view>

#include "http_message.h"

namespace panelhost::serve {

// "text/css; charset=utf-8" for panel.css; application/octet-stream for a
// name the server does not know.
std::string content_type_of(std::string_view file_name);

// A page asset: a plain name (letters, digits, '.', '_', '-'; no "..") of a
// regular file that lies, links resolved, directly in `folder`; otherwise a
// 404. A link that leads out of the folder is not followed. Streamed
// from disk.
HttpResponse page_asset(const std::string& folder, std::string_view name);

}  // namespace panelhost::serve
