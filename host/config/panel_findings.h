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

// Where a finding is: line and column from 1, and how many characters.
struct FindingPlace {
    int line = 0;
    int column = 0;
    int span = 0;
    bool operator==(const FindingPlace&) const = default;
};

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
    // How many characters from the column it is about (a field, a name, a
    // key), so that a fix can replace exactly them; 0: the column alone.
    int span = 0;
    // What of its kind it concerns: the key, name, ident or module
    // ("pixel_size", "Vendor\\Foreign"); findings alike share kind and subject.
    std::string subject{};
    // The places of the findings like this one that it stands for
    // (group_repeated_notes), in reading order.
    std::vector<FindingPlace> also{};
    // The one mechanical fix, when there is one: a nearest name that no
    // other is as near to, a number written with two digits, a missing "]".
    // A finding with more than one way out has none.
    std::optional<Fix> fix = std::nullopt;
};

// The finding, then its source line and a caret under its column (with a
// '~' under each further character of its span), each line ending in '\n'.
// Tabs before the column are repeated so that the caret lines up; a very
// long source line is shown as an excerpt around the column, with "..."
// where it is cut. A finding that stands for others ends its headline with
// where they are: "(and 13 more like it, on lines 40, 52, ...)".
std::string format_finding(const Finding& finding);

// Findings in reading order: by line, then column; otherwise as added.
void sort_findings(std::vector<Finding>& findings);

// The one rule for repeated notes: the notes of one kind and subject become
// one note, at the first place, that keeps every other place in `also` (a
// note that already stands for others brings its own). A note loses
// nothing, and a run of them would bury the errors and warnings; errors and
// warnings stay one each, since each asks for its own fix, and so does a
// note that carries one. Keeps the order of the rest.
void group_repeated_notes(std::vector<Finding>& findings);

}  // namespace host::panel
