// Files as the server hands them out: the page's own assets, by plain name
// from the page folder, and any file already found allowed, each with the
// content type its name gives it.
#pragma once

#include <string>
#include <string_view>

#include "http_message.h"

namespace panelhost::serve {

// "text/css; charset=utf-8" for panel.css; application/octet-stream for a
// name the server does not know.
std::string content_type_of(std::string_view file_name);

// The file's bytes with its content type, or a 404 that names it.
HttpResponse file_response(const std::string& file);

// A page asset: a plain name (letters, digits, '.', '_', '-'; no "..") of a
// regular file that lies, links resolved, directly in `folder`; otherwise a
// 404. A link that leads out of the folder is not followed.
HttpResponse page_asset(const std::string& folder, std::string_view name);

}  // namespace panelhost::serve
