#include "explain/argument_text.h"

#include <algorithm>

#include "core/nearest_name.h"
#include "vocabulary/help_ids.h"
#include "vocabulary/window_idents.h"

namespace host::explain {

bool is_upper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool is_lower(char c) {
    return c >= 'a' && c <= 'z';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_letter(char c) {
    return is_upper(c) || is_lower(c);
}
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
char lower(char c) {
    return is_upper(c) ? char(c - 'A' + 'a') : c;
}

ArgumentText argument_at(const std::string& s, size_t at) {
    ArgumentText arg;
    arg.begin = at;
    size_t k = at;
    while (k < s.size() && is_space(s[k])) ++k;
    arg.word_begin = k;
    // A sign counts only with a digit right after it, so a lone '-' is neither number nor word.
    const bool signed_number =
        k + 1 < s.size() && (s[k] == '+' || s[k] == '-') && is_digit(s[k + 1]);
    if (k < s.size() && (is_digit(s[k]) || signed_number)) {
        arg.number = true;
        if (signed_number) ++k;
        while (k < s.size() && is_digit(s[k])) ++k;
    } else if (k < s.size() && is_letter(s[k])) {
        arg.word = true;
        // The first letter fixes the case: from 1 in "oGPS_PANLE" the word runs to 10, while
        // "MAINfoo" ends before the f.
        const bool upper = is_upper(s[k]);
        auto same_case = [&](char c) {
            return is_digit(c) || c == '_' || (upper ? is_upper(c) : is_lower(c));
        };
        while (k < s.size() && same_case(s[k])) ++k;
    }
    // When nothing is found, end falls back to at while word_begin stays past the white space, so
    // end can be smaller than word_begin.
    arg.end = (arg.number || arg.word) ? k : at;
    return arg;
}

bool starts_ignoring_case(std::string_view name, std::string_view word) {
    return word.size() <= name.size() && equal_ignoring_case(name.substr(0, word.size()), word);
}

// The name a word probably meant: one it is the beginning of (cut short),
// else the nearest by spelling.
std::optional<std::string_view> suggestion(std::string_view word,
                                           const std::vector<std::string_view>& names) {
    // A single letter would match the first name that starts with it, so it goes to the spelling
    // search alone.
    if (word.size() >= 2) {
        for (std::string_view name : names)
            if (starts_ignoring_case(name, word)) return name;
    }
    return nearest_name(word, names);
}

std::optional<std::string_view> clear_suggestion(std::string_view word,
                                                 const std::vector<std::string_view>& names) {
    const auto meant = suggestion(word, names);
    if (!meant) return std::nullopt;
    if (word.size() >= 2 && starts_ignoring_case(*meant, word)) {
        for (std::string_view name : names)
            if (name != *meant && starts_ignoring_case(name, word)) return std::nullopt;
        return meant;
    }
    return clearly_nearest_name(word, names);
}

std::string why_not_a_name(std::string_view word, std::optional<std::string_view> meant) {
    if (!meant) return "";
    // Tested before the prefix, because an equal word is also a beginning of the name and would be
    // called cut short.
    if (equal_ignoring_case(word, *meant)) return " (names are upper case)";
    if (starts_ignoring_case(*meant, word)) return " (cut short)";
    return "";
}

std::vector<std::string_view> window_names() {
    std::vector<std::string_view> names;
    for (const auto& entry : vocabulary::window_ident_names()) names.push_back(entry.name);
    return names;
}

// Entries without a name are left out: an empty name is one edit from any single letter and could
// come back as a blank suggestion.
std::vector<std::string_view> tooltip_names() {
    std::vector<std::string_view> names;
    for (const auto& entry : vocabulary::help_ids())
        if (!entry.name.empty()) names.push_back(entry.name);
    return names;
}

}  // namespace host::explain
