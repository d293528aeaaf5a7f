// The panel report as a person reads it: modules and where each was found,
// windows, what each button does, the screen at start, then every finding
// in the compilers' form with its line and a caret.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "panel/panel_report.h"

namespace panelhost::report {

// The pictures written, when they were: by window section, and the start
// screen.
struct Pictures {
    std::map<std::string, std::string> windows;
    std::optional<std::string> start;
};

void print_report(std::ostream& out, const host::panel::PanelReport& report,
                  const Pictures& pictures = {});

}  // namespace panelhost::report
