#include "config/gauge_entry.h"

#include "config/ini_line.h"
#include "config/text_columns.h"

namespace host::panel {

std::string GaugeEntry::parameters_before_comment() const {
    if (!parameters) return {};
    if (!parameters_comment) return parameters->text;
    std::string_view text = parameters->text;
    // Both places are on one line: the comment's distance in columns from
    // the string's start is its distance in characters.
    std::size_t cut =
        byte_offset_of_column(text, parameters_comment->column - parameters->at.column + 1);
    std::string_view before = text.substr(0, cut);
    while (!before.empty() && is_blank(before.back())) before.remove_suffix(1);
    return std::string(before);
}

}  // namespace host::panel
