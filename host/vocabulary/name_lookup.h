// The two-way lookups that every table of the vocabulary offers, written
// once: a table is a fixed array of plain entries, looked up by one member.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace host::vocabulary {

// The first entry whose member equals key, or null.
template <class Entry, std::size_t N, class Member, class Key>
const Entry* find_entry(const std::array<Entry, N>& table, Member Entry::*member, const Key& key) {
    for (const Entry& entry : table)
        if (entry.*member == key) return &entry;
    return nullptr;
}

// The names of a table as a list that nearest_name can search.
template <class Entry, std::size_t N>
std::array<std::string_view, N> names_of(const std::array<Entry, N>& table,
                                         std::string_view Entry::*name) {
    std::array<std::string_view, N> names{};
    for (std::size_t i = 0; i < N; ++i) names[i] = table[i].*name;
    return names;
}

// A number with its name beside it, as the tools print them: "225 GPS_PANEL".
template <class Number>
std::string number_label(Number number, std::optional<std::string_view> name) {
    std::string label = std::to_string(number);
    if (name) label.append(" ").append(*name);
    return label;
}

}  // namespace host::vocabulary
