// Runs the real panelhost binary, as a designer or a script would, and
// keeps what it printed and the status it exited with.
#pragma once

#include <string>
#include <vector>

namespace tool_tests {

struct ToolRun {
    int status = -1;  // the exit status; -1 when the tool did not exit normally
    int signal = 0;   // the signal that ended it, if one did
    std::string out;
    std::string err;
};

// panelhost ARGS..., with nothing on its standard input: the Linux build,
// or with PANELHOST_WINDOWS_EXE naming it, the Windows build under Wine,
// given its paths in the Windows form and read back in the Linux form
// (windows_paths.h). Under Wine a run that Wine itself failed is run
// again (twice at most): one a signal ended (a Windows program's own
// faults end it with an exit status, so a signal is Wine's, which on a
// loaded machine has been seen to end a process as it exits), or one whose
// Wine client lost its server ("wine client error: ...", seen on a loaded
// machine while other Wine processes ran side by side).
ToolRun run_panelhost(const std::vector<std::string>& arguments);
// Whether run_panelhost runs the Windows build.
bool under_wine();
// The Linux build, whichever run_panelhost runs.
ToolRun run_linux_panelhost(const std::vector<std::string>& arguments);
// Any program (found on PATH if it names no folder), run in `folder` (or
// here): no shell between.
ToolRun run_program(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& folder = "");

// The built modules' folder: dist/, or for the Windows build the folder of
// panelhost.exe, which holds copies of them. The program's own folder is
// where it looks for modules last: the tests name that one, so that no
// module is found in two places by one build and not by the other.
std::string dist_folder();
// A built module there, a file of the repository, and a cross-built test
// input (tests/pe_fixtures).
std::string dist_file(const std::string& name);
std::string source_file(const std::string& relative);
std::string fixture_file(const std::string& name);

// The first line where two outputs differ, with its number and each side's
// line under its name, or "" where they are the same.
std::string first_difference(const std::string& a, const std::string& b,
                             const std::string& name_a = "first",
                             const std::string& name_b = "second");

}  // namespace tool_tests
