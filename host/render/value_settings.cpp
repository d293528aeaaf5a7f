/*
 * Turns typed text into a token and a number. parse_value_setting splits at the first equals sign
 * and leaves the left side to value_token_named, which tries a plain number first and then the
 * vocabulary. A failure comes back as an error that quotes the text it could not use.
 */
#include "render/value_settings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

#include "core/nearest_name.h"

namespace host::render {
namespace {

bool same_name(std::string_view typed, std::string_view name) {
    if (typed.size() != name.size()) return false;
    for (size_t i = 0; i < typed.size(); ++i) {
        // Space and underscore fold together, so "Oil_Temperature" equals "oil temperature". The
        // cast matters because tolower is undefined for negative char values.
        auto fold = [](char c) { return c == ' ' ? '_' : char(std::tolower((unsigned char)c)); };
        if (fold(typed[i]) != fold(name[i])) return false;
    }
    return true;
}

std::string known_names() {
    std::string list;
    for (const vocabulary::ValueToken& token : vocabulary::value_tokens())
        list += (list.empty() ? "" : ", ") + typed_value_name(token) + " (" +
                std::to_string(token.token) + ")";
    return list;
}

}  // namespace

std::string typed_value_name(const vocabulary::ValueToken& token) {
    std::string name(token.name);
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

Result<uint32_t> value_token_named(std::string_view name) {
    uint32_t number = 0;
    auto [end, failed] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The number must use up the whole name: "147" is taken without a check that the vocabulary
    // has it, while "147x" falls through to the names.
    if (failed == std::errc{} && end == name.data() + name.size() && !name.empty()) return number;
    std::vector<std::string> typed;
    for (const vocabulary::ValueToken& token : vocabulary::value_tokens()) {
        if (same_name(name, token.name)) return token.token;
        typed.push_back(typed_value_name(token));
    }
    // These views point into the strings of `typed`, so they are made only once it has stopped
    // growing.
    std::vector<std::string_view> candidates(typed.begin(), typed.end());
    std::string message = "unknown value name \"" + std::string(name) + "\"";
    if (auto nearest = nearest_name(name, candidates))
        message += "; did you mean " + std::string(*nearest) + "?";
    return Error::plain(message + " (known values: " + known_names() + ", or any token number)");
}

Result<ValueSetting> parse_value_setting(std::string_view text) {
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return Error::plain("\"" + std::string(text) + "\" is not NAME=NUMBER");
    auto token = value_token_named(text.substr(0, equals));
    if (!token) return token.error();
    const std::string number_text(text.substr(equals + 1));
    double number = 0;
    auto [end, failed] =
        std::from_chars(number_text.data(), number_text.data() + number_text.size(), number);
    // from_chars stops at the first character it cannot use, so "52.1kt" is caught by the end
    // check; it also accepts "inf" and "nan", which isfinite turns away.
    if (failed != std::errc{} || end != number_text.data() + number_text.size() ||
        number_text.empty() || !std::isfinite(number))
        return Error::plain("\"" + std::string(text) + "\": \"" + number_text +
                            "\" is not a number");
    return ValueSetting{*token, number};
}

}  // namespace host::render
