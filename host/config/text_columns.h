// Columns as people count them: characters from 1, a UTF-8 sequence is one
// character and so is a tab. The reader keeps lines as UTF-8 and finds its
// pieces by byte offset; these convert between the two.
#pragma once

#include <cstddef>
#include <string_view>

namespace host::panel {

constexpr bool is_continuation_byte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Number of characters in a UTF-8 text.
int character_count(std::string_view text);

// The column (from 1) of the character that starts at byte_offset.
int column_of(std::string_view line, std::size_t byte_offset);

// The byte offset at which column (from 1) starts; the line's size for a
// column past its end.
std::size_t byte_offset_of_column(std::string_view line, int column);

}  // namespace host::panel
