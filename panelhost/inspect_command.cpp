// panelhost inspect
#include <iostream>

#include "commands.h"
#include "exit_status.h"

namespace panelhost {

void add_inspect_command(CLI::App& app, int& status) {
    auto* command = app.add_subcommand("inspect", "(not built yet)");
    command->callback([&status] {
        std::cerr << "panelhost inspect: not built yet\n";
        status = kBadInput;
    });
}

}  // namespace panelhost
