// Text between the program and the console it runs in, in UTF-8 both ways:
// paths and gauge names may hold any character, and a message must print
// them as they are, never as another code page's guess.
#pragma once

#include <string>
#include <vector>

namespace host {

// From here on until the program ends, what it writes to the console
// shows every character as itself. POSIX terminals take the UTF-8 bytes as
// they come. On Windows std::cout and std::cerr, where they write to a
// console window, hand it their text as UTF-16 (a console shows bytes in
// its code page, and takes them as the C library splits them, which
// splits a character's bytes); the console's output code page is UTF-8 for
// other output meanwhile, and is put back as the program ends. Output to a
// file or a pipe is UTF-8 bytes on every system.
void use_utf8_console();

// The program's arguments, argv[0] first, in UTF-8 (on Windows read from
// the system's UTF-16 command line, since argv holds them in the code
// page, which loses what it cannot spell), with wildcards expanded as
// expand_wildcards does.
std::vector<std::string> utf8_arguments(int argc, char** argv);

// The width in characters of the terminal or console window the standard
// output shows in; 0 when it goes to a file or a pipe.
int console_width();

struct CommandArgument {
    std::string text;     // UTF-8
    bool quoted = false;  // written in double quotes, in part or whole
};

// The arguments after the first with the wildcards the shell left in them
// expanded. A POSIX shell expands them before the program starts, so there
// the arguments stay as they are. A Windows command prompt passes `*` and
// `?` through to the program, which expands them itself, as Windows
// programs do: an argument not quoted whose last part holds a wildcard
// becomes the names it matches, in byte order, after the folder as written;
// one that matches nothing stays as written, so that a message names it.
std::vector<std::string> expand_wildcards(const std::vector<CommandArgument>& arguments);

}  // namespace host
