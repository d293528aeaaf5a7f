// The one-letter command language of a toggle gauge's parameter string. The
// string is never parsed into a stored form: each command is searched for
// afresh, in place and read-only, by these pure functions.
#pragma once

#include <cstdint>

// The command letters. Upper-case letters are never commands.
inline constexpr char COMMAND_BITMAP = 'b';
inline constexpr char COMMAND_TOOLTIP = 'h';
inline constexpr char COMMAND_START_CLOSE = 'a';
inline constexpr char COMMAND_OPEN = 'o';
inline constexpr char COMMAND_CLOSE = 'c';
inline constexpr char COMMAND_TOGGLE = 't';
inline constexpr char COMMAND_STEP = 'p';
inline constexpr char COMMAND_LETTERS[] = {COMMAND_BITMAP, COMMAND_TOOLTIP, COMMAND_START_CLOSE,
                                           COMMAND_OPEN,   COMMAND_CLOSE,   COMMAND_TOGGLE,
                                           COMMAND_STEP};

// The first of these ends the commands; everything after it is free text.
inline constexpr char COMMENT_MARKERS[] = {'/', '#', '\''};
bool is_comment_marker(char c);

// An absent parameter string and an empty one both mean: no parameters.
bool is_absent_or_empty(const char* text);

// The first occurrence of letter, one of COMMAND_LETTERS, in text, provided
// no comment marker stands before it; null otherwise (and for any other
// letter). text is never null. The argument of a command
// begins at the character after the letter; to find every occurrence, search
// again from there.
const char* find_command(const char* text, char letter);

// A panel window identifier: a name from PANEL_WINDOW_NAMES that the argument
// begins with, or else its decimal reading. An absent or empty argument gives
// NO_PANEL_WINDOW. Any value below 0 names no window.
int32_t parse_panel_id(const char* argument);

// A tooltip identifier: a name from TOOLTIP_NAMES that the argument begins
// with, or else its decimal reading when that is FIRST_HELP_ID or more.
// Everything else, an absent or empty argument included, gives NO_TOOLTIP.
uint32_t parse_help_id(const char* argument);
