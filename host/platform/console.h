// Text between the program and the console it runs in, in UTF-8 both ways:
// paths and gauge names may hold any character, and a message must print
// them as they are, never as another code page's guess.
#pragma once

#include <string>
#include <vector>

namespace host {

// From here on until the program ends, what it writes to the console is
// shown as UTF-8 (on Windows the console's output code page; POSIX
// terminals take the bytes as they come).
void use_utf8_console();

// The program's arguments, argv[0] first, in UTF-8 (on Windows read from
// the system's UTF-16 command line, since argv holds them in the code
// page, which loses what it cannot spell).
std::vector<std::string> utf8_arguments(int argc, char** argv);

}  // namespace host
