// panelhost list
#include <iostream>

#include "commands.h"
#include "exit_status.h"

namespace panelhost {

void add_list_command(CLI::App& app, int& status) {
    auto* command = app.add_subcommand("list", "(not built yet)");
    command->callback([&status] {
        std::cerr << "panelhost list: not built yet\n";
        status = kBadInput;
    });
}

}  // namespace panelhost
