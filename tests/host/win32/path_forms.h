// How this system's messages print paths: with backslashes, whichever
// separators a designer typed, the rest (drive, case, spaces) as given.
#pragma once

namespace host::testing {

struct PathForm {
    const char* given;
    const char* shown;
};

inline constexpr PathForm kPathForms[] = {
    {"dist/Sarvek_Instr.gau", "dist\\Sarvek_Instr.gau"},
    {"C:\\Sim\\Aircraft\\My Jet\\panel", "C:\\Sim\\Aircraft\\My Jet\\panel"},
    {"c:/sim/Gauges/", "c:\\sim\\Gauges\\"},
    {"C:/Sim\\Aircraft/My Jet\\panel.cfg", "C:\\Sim\\Aircraft\\My Jet\\panel.cfg"},
    {"\\\\server/share/Gauges", "\\\\server\\share\\Gauges"},
};

// A command prompt leaves wildcards to the program.
inline constexpr bool kProgramExpandsWildcards = true;

}  // namespace host::testing
