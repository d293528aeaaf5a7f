/*
 * Classifies one line by its first non-blank characters, then splits a section header or key line
 * into views and byte offsets. No text is copied, so the line's storage must outlive the IniLine.
 * The order of the tests decides: comment and section starts are tried before "=" is looked for,
 * so ";a=1" is a comment.
 */
#include "config/ini_line.h"

namespace host::panel {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

// An all-blank text gives an empty view that still points into the original; PanelDocument relies
// on this to turn views into offsets.
std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

namespace {

// Offset of the first non-blank character at or after from, or the size.
std::size_t skip_blanks(std::string_view line, std::size_t from) {
    while (from < line.size() && is_blank(line[from])) ++from;
    return from;
}

void read_section(std::string_view line, IniLine& result) {
    result.kind = IniLine::Kind::section;
    result.section_offset = result.start;
    std::size_t name_start = skip_blanks(line, result.start + 1);
    // The first "]" ends the name and what follows it is ignored; without one the name runs to the
    // end of the line.
    std::size_t close = line.find(']', name_start);
    result.section_closed = close != std::string_view::npos;
    std::size_t name_end = result.section_closed ? close : line.size();
    result.section = trim(line.substr(name_start, name_end - name_start));
}

void read_key(std::string_view line, std::size_t equals, IniLine& result) {
    result.kind = IniLine::Kind::key;
    result.key_offset = result.start;
    result.key = trim(line.substr(result.start, equals - result.start));
    result.value_offset = skip_blanks(line, equals + 1);
    std::string_view rest = line.substr(result.value_offset);
    while (!rest.empty() && is_blank(rest.back())) rest.remove_suffix(1);
    result.whole_value = rest;
    // For "x= 5 // n" the value starts at offset 3, the comment at 5; value is "5" and whole_value
    // "5 // n".
    if (const auto comment = value_comment_start(rest)) {
        result.comment_offset = result.value_offset + *comment;
        rest = rest.substr(0, *comment);
        while (!rest.empty() && is_blank(rest.back())) rest.remove_suffix(1);
    }
    result.value = rest;
}

}  // namespace

std::optional<std::size_t> value_comment_start(std::string_view value) {
    const std::size_t comment = value.find("//");
    return comment == std::string_view::npos ? std::nullopt : std::optional(comment);
}

IniLine read_ini_line(std::string_view line) {
    IniLine result;
    result.start = skip_blanks(line, 0);
    std::string_view text = line.substr(result.start);
    if (text.empty()) return result;
    if (text.starts_with("//") || text.starts_with(";")) {
        result.kind = IniLine::Kind::comment;
        return result;
    }
    if (text.starts_with("[")) {
        read_section(line, result);
        return result;
    }
    std::size_t equals = line.find('=', result.start);
    // A line such as "=5" has no key before the "=" and ends up unreadable.
    if (equals != std::string_view::npos &&
        !trim(line.substr(result.start, equals - result.start)).empty()) {
        read_key(line, equals, result);
        return result;
    }
    result.kind = IniLine::Kind::unreadable;
    return result;
}

}  // namespace host::panel
