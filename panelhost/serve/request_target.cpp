/*
 * Cuts the raw target at its first '?', and the query at '&' and '=', before decoding the pieces.
 * The order matters: an escaped separator such as %26 then stays part of its key or value. Each
 * decoded piece must be valid UTF-8, or the whole target fails.
 */
#include "request_target.h"

#include <optional>

#include "utf8_text.h"

namespace panelhost::serve {
namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes in one pass and does not look at its own output again, so "%2541" becomes "%41" and not
// "A". Nothing is returned for a broken escape.
std::optional<std::string> percent_decode(std::string_view text, bool plus_is_space) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '%') {
            // Both digits must be there: in "%4" the index 0 + 2 reaches the size 2 and fails,
            // while "%41" has size 3 and gives 'A'.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hex_digit(text[i + 1]), low = hex_digit(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += char(high * 16 + low);
            i += 2;
        } else {
            out += plus_is_space && text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

}  // namespace

host::Result<RequestTarget> parse_target(std::string_view target) {
    if (target.empty() || target.front() != '/')
        return host::Error::plain("the request's target is not a path starting with '/'");
    const size_t mark = target.find('?');
    RequestTarget parsed;
    // A '+' stands for a space only in the query; in a path it is kept.
    auto path = percent_decode(target.substr(0, mark), false);
    if (!path) return host::Error::plain("the request's path has a broken percent-escape");
    if (!valid_utf8(*path))
        return host::Error::plain("the request's path is not valid UTF-8 once percent-decoded");
    parsed.path = std::move(*path);
    if (mark == std::string_view::npos) return parsed;

    std::string_view query = target.substr(mark + 1);
    while (!query.empty()) {
        const size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        // Skips the gaps in "a=1&&b=2" and after a trailing '&'.
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        auto key = percent_decode(pair.substr(0, equals), true);
        // Only the first '=' divides: "a=b=c" has the value "b=c". A bare "a" has an empty value.
        auto value = percent_decode(
            equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1), true);
        if (!key || !value)
            return host::Error::plain("the request's query has a broken percent-escape");
        if (!valid_utf8(*key) || !valid_utf8(*value))
            return host::Error::plain(
                "the request's query is not valid UTF-8 once percent-decoded");
        // emplace() keeps the entry already there, so "a=1&a=2" leaves a as 1.
        parsed.query.emplace(std::move(*key), std::move(*value));
    }
    return parsed;
}

}  // namespace panelhost::serve
