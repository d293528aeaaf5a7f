// The answers of panelhost serve's JSON API, one function per route: each
// reads its request with api_requests.h, asks the served panel, and encodes
// the answer. The web server (panel_server.h) only routes to them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "http_message.h"
#include "served_panel.h"

namespace panelhost::serve {

// The reads answer from what the panel last published, on any thread; the
// changes run module code and go one at a time (served_panel.h).
HttpResponse answer_panel(const ServedPanel& panel);
HttpResponse answer_state(const ServedPanel& panel, std::string_view after);
// `name` is the "I.png" after /api/gauge/ or /api/window/.
HttpResponse answer_gauge_picture(const ServedPanel& panel, std::string_view name);
HttpResponse answer_window_picture(const ServedPanel& panel, std::string_view name);
HttpResponse answer_click(ServedPanel& panel, std::string_view body);
HttpResponse answer_needle(ServedPanel& panel, std::string_view body);
HttpResponse answer_window(ServedPanel& panel, std::string_view body);
// Every window as the flight starts (the body is not read).
HttpResponse answer_reset_windows(ServedPanel& panel, std::string_view body);

// What a request about the panel is told at once while the panel is being
// read (the first time, or a change while it is read anew): 503, with
// "loading": true beside the error, and when to ask again.
HttpResponse answer_loading(const ServedPanel& panel);

}  // namespace panelhost::serve
