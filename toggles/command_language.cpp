#include "command_language.h"

#include <cstddef>
#include <iterator>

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

// The initials of a name table: bit n is set when some name begins with
// 'A' + n. Every name begins with an upper-case letter.
template <class Name, size_t N>
constexpr bool all_begin_upper_case(const Name (&names)[N]) {
    for (const Name& n : names) {
        if (n.name[0] < 'A' || n.name[0] > 'Z') return false;
    }
    return true;
}

template <class Name, size_t N>
constexpr uint32_t initials_of(const Name (&names)[N]) {
    uint32_t initials = 0;
    for (const Name& n : names) initials |= 1u << (n.name[0] - 'A');
    return initials;
}

static_assert(all_begin_upper_case(PANEL_WINDOW_NAMES));
static_assert(all_begin_upper_case(TOOLTIP_NAMES));
constexpr uint32_t PANEL_WINDOW_INITIALS = initials_of(PANEL_WINDOW_NAMES);
constexpr uint32_t TOOLTIP_INITIALS = initials_of(TOOLTIP_NAMES);

// Whether an argument could begin with a name of the table whose initials
// are given. An argument that cannot (a number, a sign, another letter) is
// read as a number at once: a click on a string dense with numeric commands
// then does not walk the name tables at every command.
bool may_begin_a_name(const char* argument, uint32_t initials) {
    const uint32_t letter = uint32_t(uint8_t(*argument)) - 'A';
    return letter < 26 && (initials >> letter & 1);
}

// What a search needs to know of each byte value, in one table so that a
// search costs a load and a test per byte: whether it ends the commands (NUL
// or a comment marker), or else which command letter it is, one bit each.
constexpr uint8_t END_OF_COMMANDS = 1;
static_assert(std::size(COMMAND_LETTERS) <= 7, "one bit per letter beside END_OF_COMMANDS");

struct ByteClasses {
    uint8_t of[256];
};

constexpr ByteClasses classify_bytes() {
    ByteClasses classes{};
    for (size_t i = 0; i < std::size(COMMAND_LETTERS); ++i) {
        classes.of[uint8_t(COMMAND_LETTERS[i])] = uint8_t(END_OF_COMMANDS << (i + 1));
    }
    classes.of[0] = END_OF_COMMANDS;
    for (char marker : COMMENT_MARKERS) classes.of[uint8_t(marker)] = END_OF_COMMANDS;
    return classes;
}

constexpr ByteClasses BYTE_CLASSES = classify_bytes();

uint8_t class_of(char c) {
    return BYTE_CLASSES.of[uint8_t(c)];
}

}  // namespace

bool is_comment_marker(char c) {
    return c != 0 && class_of(c) == END_OF_COMMANDS;
}

bool is_absent_or_empty(const char* text) {
    return !text || !*text;
}

// One pass that stops at the letter or at the end of the commands, whichever
// comes first: a click then costs time linear in the length of the string.
// A letter that is no command letter has no bit of its own, so only the end
// stops the pass.
const char* find_command(const char* text, char letter) {
    const uint8_t stop = END_OF_COMMANDS | (class_of(letter) & ~END_OF_COMMANDS);
    while (!(class_of(*text) & stop)) ++text;
    return class_of(*text) & END_OF_COMMANDS ? nullptr : text;
}

int32_t parse_panel_id(const char* argument) {
    if (is_absent_or_empty(argument)) return NO_PANEL_WINDOW;
    if (may_begin_a_name(argument, PANEL_WINDOW_INITIALS)) {
        for (const PanelWindowName& window : PANEL_WINDOW_NAMES) {
            if (begins_with(argument, window.name)) return window.panel_id;
        }
    }
    return read_decimal(argument);
}

uint32_t parse_help_id(const char* argument) {
    if (is_absent_or_empty(argument)) return NO_TOOLTIP;
    if (may_begin_a_name(argument, TOOLTIP_INITIALS)) {
        for (const TooltipName& tooltip : TOOLTIP_NAMES) {
            if (begins_with(argument, tooltip.name)) return tooltip.help_id;
        }
    }
    const int32_t number = read_decimal(argument);
    return number < FIRST_HELP_ID ? NO_TOOLTIP : uint32_t(number);
}
