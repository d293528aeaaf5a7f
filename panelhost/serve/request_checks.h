// Who may use the server: only pages it served itself. Another web page in
// the same browser can send requests to a local server as well; these are
// the checks local developer servers make against it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "http_message.h"

namespace panelhost::serve {

// The address the server answers on.
struct ServedAddress {
    std::string bind;            // as given: "127.0.0.1", "localhost", "0.0.0.0"
    bool every_address = false;  // bound to every address of the machine
    int port = 0;
};

// A request's Host must name this server: its bind address, or localhost,
// 127.0.0.1 or [::1], with its port; when it listens on every address, any
// IP address with its port. A page whose own host name is made to resolve
// to this machine (DNS rebinding) sends its own name and is refused.
// Returns the refusal, or nothing when the request may go on.
std::optional<HttpResponse> foreign_host(std::optional<std::string_view> host,
                                         const ServedAddress& served);

// A request that changes something (any method but GET and HEAD) must come
// from the server's own page, whose Origin is "http://" and the Host it
// sent, or from no page at all (no Origin, as from curl); and it must be
// JSON, a type that another site cannot send without asking first.
std::optional<HttpResponse> cross_site_change(std::string_view method,
                                              std::optional<std::string_view> origin,
                                              std::string_view host, std::string_view content_type);

}  // namespace panelhost::serve
