// Reading a panel configuration (panel.cfg) as the simulator reads it for
// its 2-D panel windows, into the structures of panel_structures.h, with
// findings for designers.
//
//     auto read = host::panel::read_panel_file("Aircraft/C1/panel/panel.cfg", "panel/panel.cfg");
//     if (!read) { print(read.error()); return 2; }           // not a text file, missing, ...
//     for (const auto& finding : read->findings) print(format_finding(finding));
//     for (int n : read->config.reading_order) read->config.window(n)->gauges ...
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/panel_findings.h"
#include "config/panel_structures.h"
#include "config/read_result.h"

namespace host::panel {

struct PanelRead {
    PanelConfig config;
    std::vector<Finding> findings;  // sorted by line and column
};

// name is how the file is called in findings and errors ("panel/panel.cfg").
ReadResult<PanelRead> read_panel_text(std::string_view bytes, std::string_view name);
// The same, of a text already decoded (decode_panel_text).
PanelRead read_panel_lines(PanelText text, std::string_view name);
ReadResult<PanelRead> read_panel_file(const std::string& path, std::string_view name);
// The path itself as the name.
ReadResult<PanelRead> read_panel_file(const std::string& path);

}  // namespace host::panel
