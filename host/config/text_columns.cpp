/*
 * Converts between byte offsets and character columns of a UTF-8 line by counting the bytes that
 * begin a character, so a two-byte "é" moves the column by one.
 */
#include "config/text_columns.h"

namespace host::panel {

int character_count(std::string_view text) {
    return column_of(text, text.size()) - 1;
}

int column_of(std::string_view line, std::size_t byte_offset) {
    // An offset past the end gives the column just after the last character.
    if (byte_offset > line.size()) byte_offset = line.size();
    int column = 1;
    for (std::size_t i = 0; i < byte_offset; ++i)
        if (!is_continuation_byte(line[i])) ++column;
    return column;
}

std::size_t byte_offset_of_column(std::string_view line, int column) {
    int current = 1;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (is_continuation_byte(line[i])) continue;
        if (current == column) return i;
        ++current;
    }
    return line.size();
}

}  // namespace host::panel
