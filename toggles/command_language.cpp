#include "command_language.h"

#include "command_names.h"
#include "decimal_reading.h"

namespace {

// Whether text begins with prefix. A mismatch at text's NUL stops the
// comparison, so nothing past the end of text is read.
bool begins_with(const char* text, const char* prefix) {
    for (; *prefix; ++prefix, ++text) {
        if (*text != *prefix) return false;
    }
    return true;
}

}  // namespace

bool is_comment_marker(char c) {
    return c == '/' || c == '#' || c == '\'';
}

bool is_absent_or_empty(const char* text) {
    return !text || !*text;
}

// One pass that stops at the letter or at a marker, whichever comes first: a
// click then costs time linear in the length of the string.
const char* find_command(const char* text, char letter) {
    for (; *text; ++text) {
        if (*text == letter) return text;
        if (is_comment_marker(*text)) return nullptr;
    }
    return nullptr;
}

int32_t parse_panel_id(const char* argument) {
    if (is_absent_or_empty(argument)) return NO_PANEL_WINDOW;
    for (const PanelWindowName& window : PANEL_WINDOW_NAMES) {
        if (begins_with(argument, window.name)) return window.panel_id;
    }
    return read_decimal(argument);
}

uint32_t parse_help_id(const char* argument) {
    if (is_absent_or_empty(argument)) return NO_TOOLTIP;
    for (const TooltipName& tooltip : TOOLTIP_NAMES) {
        if (begins_with(argument, tooltip.name)) return tooltip.help_id;
    }
    const int32_t number = read_decimal(argument);
    return number < FIRST_HELP_ID ? NO_TOOLTIP : uint32_t(number);
}
