// One line of an INI-style file, split the way Windows' profile reader
// splits it: a [section] header, a key=value line, a comment, or none of
// these. Keys and values lose the spaces around them; a value keeps
// everything else, up to the end of the line.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace host::panel {

struct IniLine {
    enum class Kind {
        blank,
        comment,     // starts with "//" or ";" (nothing ever asks for such a key)
        section,     // starts with "["
        key,         // holds "=" after a non-empty key
        unreadable,  // text that is none of these
    };
    Kind kind = Kind::blank;
    std::size_t start = 0;  // byte offset of the first character that is not a space

    // section: the name between the brackets without the spaces around it.
    std::string_view section;
    std::size_t section_offset = 0;
    bool section_closed = false;  // a "]" ends the name

    // key: offsets are bytes into the line.
    std::string_view key;
    std::size_t key_offset = 0;
    std::string_view value;  // up to a trailing "//" comment, without the spaces around it
    std::size_t value_offset = 0;
    std::string_view whole_value;               // the value with its comment, up to the line's end
    std::optional<std::size_t> comment_offset;  // where "//" starts in the value
};

// The views point into line.
IniLine read_ini_line(std::string_view line);

// Where a "//" comment starts in a key's value: the value ends before it.
std::optional<std::size_t> value_comment_start(std::string_view value);

// Space, tab, form feed and vertical tab: what the reader trims.
bool is_blank(char c);
std::string_view trim(std::string_view text);

}  // namespace host::panel
