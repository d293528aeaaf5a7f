// panelhost panel
#include <iostream>

#include "commands.h"
#include "exit_status.h"

namespace panelhost {

void add_panel_command(CLI::App& app, int& status) {
    auto* command = app.add_subcommand("panel", "(not built yet)");
    command->callback([&status] {
        std::cerr << "panelhost panel: not built yet\n";
        status = kBadInput;
    });
}

}  // namespace panelhost
