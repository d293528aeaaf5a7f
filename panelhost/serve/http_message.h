// A request as the server hands it to a route, and the answer a route
// gives: plain data, so that routes never see the HTTP library.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace panelhost::serve {

struct HttpRequest {
    std::string method;  // "GET", "POST"; a HEAD is handed to the GET route
    std::string target;  // as sent, still percent-encoded, with its query
    std::string path;    // percent-decoded, valid UTF-8
    // What the star of a "/prefix/*" route matched, decoded; empty for an
    // exact route.
    std::string tail;
    std::map<std::string, std::string> query;  // decoded, valid UTF-8
    std::string body;
    std::string content_type;  // as sent; empty when none
};

struct HttpResponse {
    int status = 200;
    std::string content_type;
    std::string body;
    // Beside Content-Type and -Length. A Content-Security-Policy given here
    // is added to the server's own (see http_server.h), never replaces it.
    std::vector<std::pair<std::string, std::string>> headers;
    // When set, the body is this file's bytes instead (a UTF-8 path), read
    // from disk as the client takes them; a file that cannot be opened by
    // then is answered 404.
    std::string body_file;
};

// {"error": "message"} with `status`. Never throws: bytes of the message
// that are not UTF-8 (a client's, quoted) are written as \xHH.
HttpResponse json_error(int status, std::string_view message);

// Hands a route's answer back to the server: call it exactly once, from any
// thread; later calls are ignored.
using Respond = std::function<void(HttpResponse)>;
// Runs on one of the server's threads and must not block it: work that may
// take long copies what it needs of the request and hands `Respond` on.
using Handler = std::function<void(const HttpRequest&, Respond)>;

}  // namespace panelhost::serve
