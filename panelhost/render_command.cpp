// panelhost render
#include <iostream>

#include "commands.h"
#include "exit_status.h"

namespace panelhost {

void add_render_command(CLI::App& app, int& status) {
    auto* command = app.add_subcommand("render", "(not built yet)");
    command->callback([&status] {
        std::cerr << "panelhost render: not built yet\n";
        status = kBadInput;
    });
}

}  // namespace panelhost
