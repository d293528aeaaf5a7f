// --map-at ADDRESS: where a command maps the modules it loads, instead of
// wherever the system has room. What panelhost prints of a module is the
// same at any address (every address told at the module's preferred base),
// which two runs at two addresses show.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>

namespace panelhost {

// Adds the option to `command`; a command that loads several modules maps
// them one after another from the address up. `address` stays 0 (the system chooses)
// unless it is given, as a number in hex (0x...) or decimal that is a
// multiple of 64 KiB, the granule in which Windows places mappings.
void add_map_at_option(CLI::App& command, uint32_t& address);

}  // namespace panelhost
