// How this system's messages print paths: as they are given.
#pragma once

namespace host::testing {

struct PathForm {
    const char* given;
    const char* shown;
};

inline constexpr PathForm kPathForms[] = {
    {"dist/Sarvek_Instr.gau", "dist/Sarvek_Instr.gau"},
    {"/home/me/Aircraft/My Jet/panel/", "/home/me/Aircraft/My Jet/panel/"},
    {"gauges\\Radio.gau", "gauges\\Radio.gau"},  // a backslash is a letter here
};

// The shell expands wildcards before a program starts.
inline constexpr bool kProgramExpandsWildcards = false;

}  // namespace host::testing
