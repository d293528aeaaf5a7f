// The answers of panelhost serve's JSON API, one function per route: each
// reads its request with api_requests.h, asks the served panel, and encodes
// the answer. The web server (panel_server.h) only routes to them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "served_panel.h"

namespace panelhost::serve {

struct ApiAnswer {
    int status = 200;
    std::string content_type = "application/json";
    std::string body;
};

// {"error": message}; bytes that are not UTF-8 are replaced, never echoed.
ApiAnswer error_answer(int status, std::string_view message);

ApiAnswer answer_panel(const ServedPanel& panel);
ApiAnswer answer_state(const ServedPanel& panel, std::string_view after);
ApiAnswer answer_gauge_picture(const ServedPanel& panel, size_t gauge);
ApiAnswer answer_window_picture(const ServedPanel& panel, size_t window);
ApiAnswer answer_click(ServedPanel& panel, std::string_view body);
ApiAnswer answer_needle(ServedPanel& panel, std::string_view body);
ApiAnswer answer_window(ServedPanel& panel, std::string_view body);

}  // namespace panelhost::serve
