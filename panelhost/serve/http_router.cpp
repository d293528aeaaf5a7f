/*
 * Keeps the routes in the order they were added and searches them one by one for each request.
 * `find` looks among the routes of the request's method first; if none fits, it looks again under
 * any method to tell a 405 from a 404.
 */
#include "http_router.h"

namespace panelhost::serve {

void HttpRouter::add(std::string method, std::string pattern, Handler handler) {
    const bool prefix = !pattern.empty() && pattern.back() == '*';
    if (prefix) pattern.pop_back();
    routes_.push_back({std::move(method), std::move(pattern), prefix, std::move(handler)});
}

const HttpRouter::Route* HttpRouter::best(std::optional<std::string_view> method,
                                          std::string_view path) const {
    // Points into `routes_`, which moves its elements when it grows, so no route may be added
    // while a match is in use. Of two equal prefixes the one added first wins.
    const Route* found = nullptr;
    for (const Route& route : routes_) {
        if (method && route.method != *method) continue;
        if (!route.prefix) {
            if (route.path == path) return &route;
        } else if (path.substr(0, route.path.size()) == route.path &&
                   (!found || found->path.size() < route.path.size())) {
            found = &route;
        }
    }
    return found;
}

HttpRouter::Match HttpRouter::find(std::string_view method, std::string_view path) const {
    const std::string_view looked_up = method == "HEAD" ? std::string_view("GET") : method;
    if (const Route* route = best(looked_up, path)) {
        Match match;
        match.handler = &route->handler;
        if (route->prefix) match.tail = std::string(path.substr(route->path.size()));
        return match;
    }
    const std::string request = std::string(method) + " " + std::string(path);
    Match refused;
    if (const Route* other = best(std::nullopt, path)) {
        refused.refusal = json_error(
            405, "no such route: " + request + " (only " + other->method + " is answered there)");
        // HTTP requires an Allow header with a 405.
        refused.refusal.headers.push_back({"Allow", other->method});
    } else {
        refused.refusal = json_error(404, "no such route: " + request);
    }
    return refused;
}

}  // namespace panelhost::serve
