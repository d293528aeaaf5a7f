// The arguments several commands take, each written once here, so that it
// has the same name, the same word for its value and the same description
// in every command and its help: MODULE, GAUGE, PANEL, --params, --gauges,
// --value, --screen, -o.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

namespace panelhost {

// MODULE: one gauge module; the kinds `list`, `inspect` and `check` read
// too when `any_kind` (folders and cabinets of XML gauges).
CLI::Option* add_module_argument(CLI::App& command, std::string& file, bool any_kind = false);
// MODULE...: one or more, of any kind.
CLI::Option* add_modules_argument(CLI::App& command, std::vector<std::string>& files);
// GAUGE: a gauge's name as panel.cfg writes it after the '!'.
CLI::Option* add_gauge_argument(CLI::App& command, std::string& gauge);
// --params PARAMETERS: a gauge line's parameter string; not given, there
// is none (as a line without one).
CLI::Option* add_parameters_option(CLI::App& command, std::optional<std::string>& parameters);
// PANEL: the aircraft's panel folder or its panel.cfg, which must be there.
CLI::Option* add_panel_argument(CLI::App& command, std::string& panel);
// --gauges FOLDER, given once for each folder, each of which must be there.
CLI::Option* add_gauge_folders_option(CLI::App& command, std::vector<std::string>& folders,
                                      const std::string& description);
// --value NAME=VALUE, once for each value.
CLI::Option* add_values_option(CLI::App& command, std::vector<std::string>& values);
// --screen WxH.
CLI::Option* add_screen_option(CLI::App& command, std::string& screen);
// A whole number from `low` to `high`, said in words in the description.
CLI::Validator whole_number(int low, int high);

}  // namespace panelhost
