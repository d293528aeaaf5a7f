// Reading a parameter string as a person wrote it, to point at its pieces
// and to name what a piece probably meant: where the text after a command
// letter ends, and the window or tooltip name nearest to a word. What the
// module made of the text is never decided here; it comes from running it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ascii_case.h"

namespace host::explain {

bool is_upper(char c);
bool is_lower(char c);
bool is_digit(char c);
bool is_letter(char c);
bool is_space(char c);  // space, tab, line feed, vertical tab, form feed, return
char lower(char c);

// Where the text after a command letter probably ends: white space, then a
// signed number, or a word in one case (with digits and underscores), as
// names and numbers are written.
struct ArgumentText {
    size_t begin = 0;       // just after the letter
    size_t word_begin = 0;  // after the white space
    size_t end = 0;         // begin when neither a number nor a word follows
    bool number = false;
    bool word = false;

    size_t space() const { return word_begin - begin; }
};

ArgumentText argument_at(const std::string& s, size_t at);

// Whether `name` begins with `word`, ignoring case.
bool starts_ignoring_case(std::string_view name, std::string_view word);

// The name a word probably meant: one it is the beginning of (cut short),
// else the nearest by spelling; nothing when none is close.
std::optional<std::string_view> suggestion(std::string_view word,
                                           const std::vector<std::string_view>& names);
// The same, when no other name fits as well: the one that can be put in
// the word's place.
std::optional<std::string_view> clear_suggestion(std::string_view word,
                                                 const std::vector<std::string_view>& names);
// " (names are upper case)", " (cut short)" or "": why the word is not
// the name it meant.
std::string why_not_a_name(std::string_view word, std::optional<std::string_view> meant);

// The simulator's window names and named tooltips (host/vocabulary).
std::vector<std::string_view> window_names();
std::vector<std::string_view> tooltip_names();

}  // namespace host::explain
