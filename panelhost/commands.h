// The subcommands of panelhost. Each lives in its own file, parses its own
// arguments and calls the host libraries; no rule of the system lives in a
// command. A command leaves its exit status in `status`: 0 nothing found,
// 1 findings, 2 the tool could not do its job.
#pragma once

#include <CLI/CLI.hpp>

namespace panelhost {

void add_list_command(CLI::App& app, int& status);
void add_inspect_command(CLI::App& app, int& status);
void add_check_command(CLI::App& app, int& status);
void add_explain_command(CLI::App& app, int& status);
void add_click_command(CLI::App& app, int& status);
void add_render_command(CLI::App& app, int& status);
void add_panel_command(CLI::App& app, int& status);
void add_serve_command(CLI::App& app, int& status);
// set, add gauge, add window and remove.
void add_edit_commands(CLI::App& app, int& status);

}  // namespace panelhost
