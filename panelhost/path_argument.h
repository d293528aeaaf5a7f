// Paths on the command line, taken in the form this system's messages
// print paths in (host::display_path: backslashes on Windows, whichever
// separators the designer typed), so that every path made from them, and
// every message naming one, reads the same way.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace panelhost {

// Any path. One that holds a double quote and leads nowhere is a quoting
// mistake, said as such: a backslash just before a closing quote
// ("C:\Sim\My Jet\panel\") makes the quote part of the text, and the rest
// of the command line with it.
CLI::Validator path_argument();

// A path that must lead to a file or folder that is there: the drive, the
// folder or the name that is missing is said.
CLI::Validator existing_path();

}  // namespace panelhost
