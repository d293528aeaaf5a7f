// The path form of panelhost.exe under Wine, which shows this machine's
// root as drive Z:. The tests hand the Windows build its paths as a
// designer on Windows writes them, and read what it printed back in the
// Linux form, so that one table of expected output holds for both builds.
#pragma once

#include <string>

namespace tool_tests {

// "/tmp/out/x.png" -> "Z:\tmp\out\x.png"; anything not an absolute path as
// it is.
std::string windows_path(const std::string& argument);

// Every path on drive Z: in `printed` back in the Linux form, also where
// JSON escapes its backslashes ("Z:\\tmp\\x" -> "/tmp/x"), and the Windows
// line ends (CR LF) as LF. A path ends at a space, a quote, a colon, a
// comma, a semicolon or a bracket: the tests' paths hold none of them.
std::string linux_paths_in(const std::string& printed);

}  // namespace tool_tests
