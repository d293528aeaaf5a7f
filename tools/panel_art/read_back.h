// The panel.cfg text of a layout read back as the simulator reads it,
// through the host's reader: what the reader finds in it, and every window
// and gauge line that does not read back as the table wrote it. The rules
// of the file (how many windows and gauge lines, their numbering, what a
// value may be) are the reader's alone.
#pragma once

#include <string>
#include <vector>

#include "panel_layout.h"

// One line per fault; empty when the text reads back as the layout.
std::vector<std::string> read_back_faults(const PanelLayout& layout, const std::string& text,
                                          const std::string& name);
