// A command line that CLI11 cannot take, answered with what to do: the
// option probably meant, the value an option lacks, the quotes a path
// with spaces needs. Said, like every other message of the tool, after
// the command's name: "panelhost panel: unknown option --gauge; did you
// mean --gauges?".
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace panelhost {

// `arguments` are the program's, as given (argv[0] first).
std::string command_line_fault(const CLI::App& app, const CLI::ParseError& error,
                               const std::vector<std::string>& arguments);

// The command that was chosen, as its help names it: "panelhost add gauge".
std::string chosen_command_name(const CLI::App& app);

}  // namespace panelhost
