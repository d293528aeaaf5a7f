/*
 * Reads request texts into typed values and refuses what does not fit. Each body parser first
 * calls object, then takes its fields one by one through index, number or flag, which all find the
 * field through field. The first thing wrong ends the parse, and its message goes back to the
 * caller. Only form and range are checked: whether a gauge or window with that index exists is not
 * known here.
 */
#include "api_requests.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace panelhost::serve {
namespace {

using nlohmann::json;

// Indices are small; anything beyond this is not one.
constexpr double kLargestIndex = 1e6;

// The `false` turns exceptions off, so bad text gives a discarded value that is tested here
// instead of a throw.
host::Result<json> object(std::string_view body) {
    json parsed = json::parse(body, nullptr, false);
    // A number beyond a double's range is a parse error too.
    if (parsed.is_discarded()) return host::Error::plain("the request body is not valid JSON");
    if (!parsed.is_object()) return host::Error::plain("the request body is not a JSON object");
    return parsed;
}

// A field that is null counts as missing. The pointer leads into `body`, so it is good only while
// that object lives and is not changed.
host::Result<const json*> field(const json& body, const char* name) {
    auto it = body.find(name);
    if (it == body.end() || it->is_null())
        return host::Error::plain(std::string("missing field '") + name + "'");
    return &*it;
}

host::Result<double> number(const json& body, const char* name) {
    auto f = field(body, name);
    if (!f) return f.error();
    if (!(*f)->is_number()) return host::Error::plain(std::string("field '") + name + "' is not a number");
    const double value = (*f)->get<double>();
    if (!std::isfinite(value)) return host::Error::plain(std::string("field '") + name + "' is not finite");
    return value;
}

// JSON has one kind of number, so an index is read as a double: 3 and 3.0 pass, 2.5 and -1 do not.
// The range is checked before the cast, because casting a double that size_t can't hold is
// undefined.
host::Result<size_t> index(const json& body, const char* name) {
    auto value = number(body, name);
    if (!value) return value.error();
    if (*value < 0 || *value > kLargestIndex || *value != std::floor(*value))
        return host::Error::plain(std::string("field '") + name + "' is out of range");
    return size_t(*value);
}

host::Result<bool> flag(const json& body, const char* name) {
    auto f = field(body, name);
    if (!f) return f.error();
    if (!(*f)->is_boolean())
        return host::Error::plain(std::string("field '") + name + "' is not true or false");
    return (*f)->get<bool>();
}

}  // namespace

host::Result<ClickRequest> parse_click(std::string_view text) {
    auto body = object(text);
    if (!body) return body.error();
    auto gauge = index(*body, "gauge");
    if (!gauge) return gauge.error();
    auto x = number(*body, "x");
    if (!x) return x.error();
    auto y = number(*body, "y");
    if (!y) return y.error();
    // Both ends belong to the range, so 0 and 1 are accepted.
    if (*x < 0 || *x > 1 || *y < 0 || *y > 1)
        return host::Error::plain("x and y are fractions of the gauge's size, 0 to 1");
    return ClickRequest{*gauge, *x, *y};
}

host::Result<NeedleRequest> parse_needle(std::string_view text) {
    auto body = object(text);
    if (!body) return body.error();
    auto gauge = index(*body, "gauge");
    if (!gauge) return gauge.error();
    auto needle = index(*body, "needle");
    if (!needle) return needle.error();
    // The simulator's value, or the reading on the dial to show.
    const bool reading = body->contains("reading");
    if (reading && body->contains("value"))
        return host::Error::plain("give 'value' or 'reading', not both");
    auto value = number(*body, reading ? "reading" : "value");
    if (!value) return value.error();
    return NeedleRequest{*gauge, *needle, *value, reading};
}

host::Result<WindowRequest> parse_window(std::string_view text) {
    auto body = object(text);
    if (!body) return body.error();
    auto window = index(*body, "window");
    if (!window) return window.error();
    auto visible = flag(*body, "visible");
    if (!visible) return visible.error();
    return WindowRequest{*window, *visible};
}

// The whole text must be digits. "12x" stops at the x, so `end` falls short and it is refused; a
// sign, a space or a number beyond 64 bits is refused as well.
host::Result<uint64_t> parse_after(std::string_view value) {
    if (value.empty()) return uint64_t(0);
    uint64_t after = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), after);
    if (error != std::errc() || end != value.data() + value.size())
        return host::Error::plain("'after' is not a log sequence number");
    return after;
}

}  // namespace panelhost::serve
