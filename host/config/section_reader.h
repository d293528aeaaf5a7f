// The first pass over a panel configuration: sections and key lines into
// the config's windows, titles and alias, with the findings about each
// line on its own.
#pragma once

namespace host::panel {

struct PanelConfig;
class FindingCollector;

// Reads config.lines into the rest of config.
void read_sections(PanelConfig& config, FindingCollector& findings);

}  // namespace host::panel
