/*
 * Decides from a request's headers whether it may go on, answering with a ready refusal or with
 * nothing. foreign_host() takes the Host apart and compares its port and name with the served
 * address. cross_site_change() compares the Origin with the Host as sent, which proves something
 * only for a Host that foreign_host() has accepted.
 */
#include "request_checks.h"

#include <boost/asio/ip/address.hpp>

#include "core/ascii_case.h"

namespace panelhost::serve {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = host::ascii_lower(c);
    return out;
}

// "name:port" or "[v6]:port" taken apart; the port is empty when not given.
struct HostAndPort {
    std::string name;  // lower case, brackets kept around an IPv6 address
    std::string port;
};

// "LocalHost:8390" gives "localhost" and "8390"; "[::1]:8390" gives "[::1]" and "8390". A missing
// closing bracket, text between the bracket and the colon, or an empty name gives nothing.
std::optional<HostAndPort> split_host(std::string_view host) {
    size_t name_end = 0;
    if (!host.empty() && host.front() == '[') {
        name_end = host.find(']');
        if (name_end == std::string_view::npos) return std::nullopt;
        name_end++;
    } else {
        // An IPv6 address without brackets is cut at its first colon, so "::1" has an empty name
        // and is refused below.
        name_end = host.find(':');
        if (name_end == std::string_view::npos) name_end = host.size();
    }
    std::string_view rest = host.substr(name_end);
    if (!rest.empty() && rest.front() != ':') return std::nullopt;
    if (!rest.empty()) rest.remove_prefix(1);
    if (host.substr(0, name_end).empty()) return std::nullopt;
    return HostAndPort{lower(host.substr(0, name_end)), std::string(rest)};
}

bool ip_literal(const std::string& name) {
    const bool bracketed = name.size() > 2 && name.front() == '[' && name.back() == ']';
    boost::system::error_code error;
    const auto address =
        boost::asio::ip::make_address(bracketed ? name.substr(1, name.size() - 2) : name, error);
    return !error && address.is_v6() == bracketed;
}

bool names_this_server(const std::string& name, const ServedAddress& served) {
    // Brought to the form split_host() gives, lower case with brackets around IPv6, so that a bind
    // of "::1" matches "[::1]".
    const std::string bind = lower(served.bind);
    const std::string bracketed_bind =
        bind.find(':') != std::string::npos ? "[" + bind + "]" : bind;
    return name == "localhost" || name == "127.0.0.1" || name == "[::1]" ||
           name == bracketed_bind || (served.every_address && ip_literal(name));
}

}  // namespace

std::optional<HttpResponse> foreign_host(std::optional<std::string_view> host,
                                         const ServedAddress& served) {
    if (!host) return json_error(400, "the request has no Host header");
    const auto parts = split_host(*host);
    const std::string port = std::to_string(served.port);
    // Clients leave out port 80, the default of http, so an empty port counts only when the server
    // is on 80.
    const bool port_matches =
        parts && (parts->port == port || (parts->port.empty() && port == "80"));
    if (!parts || !port_matches || !names_this_server(parts->name, served))
        return json_error(403, "the Host header '" + std::string(*host) +
                                   "' does not name this server; open the address it printed");
    return std::nullopt;
}

std::optional<HttpResponse> cross_site_change(std::string_view method,
                                              std::optional<std::string_view> origin,
                                              std::string_view host,
                                              std::string_view content_type) {
    if (method == "GET" || method == "HEAD") return std::nullopt;
    // A missing Origin passes here, but the content type is still checked.
    if (origin && !host::equal_ignoring_case(*origin, "http://" + std::string(host)))
        return json_error(403, "a request from another page (Origin '" + std::string(*origin) +
                                   "') cannot change the panel");
    // Parameters are cut off before comparing: "application/json ; charset=utf-8" leaves
    // "application/json". Without a semicolon the whole text is taken.
    std::string_view media = content_type.substr(0, content_type.find(';'));
    while (!media.empty() && (media.back() == ' ' || media.back() == '\t')) media.remove_suffix(1);
    if (!host::equal_ignoring_case(media, "application/json"))
        return json_error(415, "a request that changes the panel is sent as application/json");
    return std::nullopt;
}

}  // namespace panelhost::serve
