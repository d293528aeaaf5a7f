/*
 * Sorts section names into the kinds a panel reader handles and looks for the name a misspelt one
 * may stand for. classify_section tries its tests in order and returns at the first match;
 * window_number is the strict test that the misnumbered test and the two-digit repair build on.
 * The nearest-name searches draw their candidates from the same constants that classify_section
 * compares with, so a section name they return is one it recognises. Nothing is kept between
 * calls.
 */
#include "config/panel_sections.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/ascii_case.h"
#include "core/nearest_name.h"

namespace host::panel {
namespace {

// "Prefix" followed by at least one digit.
bool prefix_and_digits(std::string_view name, std::string_view prefix) {
    // The name must be longer than the prefix, so a bare "Window" fails here and all_digits is not
    // asked about an empty string.
    return name.size() > prefix.size() &&
           equal_ignoring_case(name.substr(0, prefix.size()), prefix) &&
           all_digits(name.substr(prefix.size()));
}

constexpr std::array<std::string_view, 2> kSkipped{"Default View", "Color"};
constexpr std::string_view kViews = "Views";
constexpr std::string_view kWindowTitles = "Window Titles";
constexpr std::string_view kFltsim = "fltsim";

std::vector<std::string> window_names() {
    std::vector<std::string> names;
    for (int n = 0; n <= kMaxWindowNumber; ++n) names.push_back(window_name(n));
    return names;
}

}  // namespace

std::string window_name(int number) {
    // Holds for 0 to 99 only: 7 gives '0' and '7', while 100 would give ':' as its first
    // character.
    return "Window" + std::string(1, char('0' + number / 10)) + char('0' + number % 10);
}

std::optional<int> window_number(std::string_view name) {
    // Eight characters are the six of "Window" and exactly two digits, which is what lets the next
    // line index 6 and 7 directly.
    if (!prefix_and_digits(name, "Window") || name.size() != 8) return std::nullopt;
    int number = (name[6] - '0') * 10 + (name[7] - '0');
    if (number > kMaxWindowNumber) return std::nullopt;
    return number;
}

bool is_misnumbered_window(std::string_view name) {
    return prefix_and_digits(name, "Window") && !window_number(name);
}

SectionName classify_section(std::string_view name) {
    using Kind = SectionName::Kind;
    if (auto number = window_number(name)) return {Kind::window, *number};
    if (is_misnumbered_window(name)) return {Kind::misnumbered_window};
    if (equal_ignoring_case(name, kWindowTitles)) return {Kind::window_titles};
    if (equal_ignoring_case(name, kFltsim)) return {Kind::fltsim};
    for (const auto& [prefix, kind] :
         {std::pair{std::string_view("VCockpit"), Kind::virtual_cockpit},
          std::pair{std::string_view("VPainting"), Kind::painting}})
        if (prefix_and_digits(name, prefix)) {
            const std::string_view digits = name.substr(prefix.size());
            // Four digits at most keep std::stoi within int: "VCockpit01" gives 1, "VCockpit12345"
            // keeps its kind but gets -1, the value for no number.
            const int number = digits.size() <= 4 ? std::stoi(std::string(digits)) : -1;
            return {kind, number};
        }
    if (equal_ignoring_case(name, kViews)) return {Kind::views};
    for (std::string_view skipped : kSkipped)
        if (equal_ignoring_case(name, skipped)) return {Kind::skipped};
    return {Kind::unknown};
}

std::optional<NearestName> nearest_of(std::string_view word,
                                      const std::vector<std::string>& names) {
    // The views point into names, so the match is copied into a string before it is returned.
    std::vector<std::string_view> views(names.begin(), names.end());
    auto nearest = nearest_name(word, views);
    if (!nearest) return std::nullopt;
    return NearestName{std::string(*nearest), clearly_nearest_name(word, views).has_value()};
}

std::optional<std::string> two_digit_window_name(std::string_view name) {
    if (!is_misnumbered_window(name)) return std::nullopt;
    // Zeros are dropped only while more than two digits remain: "007" becomes "07", and "064"
    // becomes "64", which the range check then turns down.
    std::string_view digits = name.substr(6);
    while (digits.size() > 2 && digits.front() == '0') digits.remove_prefix(1);
    if (digits.size() > 2) return std::nullopt;
    const int number =
        digits.size() == 1 ? digits[0] - '0' : (digits[0] - '0') * 10 + digits[1] - '0';
    if (number > kMaxWindowNumber) return std::nullopt;
    // The first six characters are kept as written, so "window7" becomes "window07".
    return std::string(name.substr(0, 6)) + char('0' + number / 10) + char('0' + number % 10);
}

std::optional<NearestName> nearest_section_name(std::string_view name) {
    std::vector<std::string> names{std::string(kWindowTitles), std::string(kFltsim),
                                   std::string(kViews)};
    for (std::string_view skipped : kSkipped) names.emplace_back(skipped);
    for (std::string& window : window_names()) names.push_back(std::move(window));
    return nearest_of(name, names);
}

std::optional<NearestName> nearest_title_key(std::string_view key) {
    return nearest_of(key, window_names());
}

}  // namespace host::panel
