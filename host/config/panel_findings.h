// What the reader (and every later check of a panel configuration) tells a
// designer: one finding per problem, printed in the compilers' form so that
// editors and CI jump to it:
//
//     panel/panel.cfg:17:7: warning: 'RADIO_STAK_PANEL' is not a window name ...
//     ident=RADIO_STAK_PANEL
//           ^
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/edit_operations.h"

namespace host::panel {

enum class Severity {
    error,    // the simulator drops or cannot read what the line plainly means
    warning,  // the simulator reads it, but probably not as meant
    note,     // worth knowing; nothing is lost
};

std::string_view severity_name(Severity severity);  // "error", "warning", "note"

struct Finding {
    std::string file;  // the name the file was read under, as the designer knows it
    int line = 0;      // from 1; 0 for a finding about the whole file
    int column = 0;    // from 1, in characters (a tab is one); 0 for the whole line
    Severity severity = Severity::warning;
    std::string message;      // for designers: what is wrong and what the simulator does
    std::string source_line;  // the line as written (UTF-8), empty for the whole file
    // A stable short name of the kind of finding ("window-past-gap"), for
    // scripts and for explanations attached to each kind.
    std::string kind;
    // The one mechanical fix, when there is one: a nearest name that no
    // other is as near to, a number written with two digits, a missing "]".
    // A finding with more than one way out has none.
    std::optional<Fix> fix = std::nullopt;
};

// The finding, then its source line and a caret under its column, each line
// ending in '\n'. Tabs before the column are repeated so that the caret
// lines up; a very long source line is shown as an excerpt around the
// column, with "..." where it is cut.
std::string format_finding(const Finding& finding);

// Findings in reading order: by line, then column; otherwise as added.
void sort_findings(std::vector<Finding>& findings);

// The one rule for repeated notes: the notes of one kind become one note,
// at the first place, that ends by saying how many more there were and on
// which lines ("... (and 13 more like it, on lines 40, 52, ...)"). A note
// loses nothing, and a run of them would bury the errors and warnings;
// errors and warnings stay one each, since each asks for its own fix.
// Keeps the order of the rest.
void group_repeated_notes(std::vector<Finding>& findings);

}  // namespace host::panel
