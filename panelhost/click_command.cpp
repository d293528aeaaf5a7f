// panelhost click
#include <iostream>

#include "commands.h"
#include "exit_status.h"

namespace panelhost {

void add_click_command(CLI::App& app, int& status) {
    auto* command = app.add_subcommand("click", "(not built yet)");
    command->callback([&status] {
        std::cerr << "panelhost click: not built yet\n";
        status = kBadInput;
    });
}

}  // namespace panelhost
