// panelhost check
#include <iostream>

#include "commands.h"
#include "exit_status.h"

namespace panelhost {

void add_check_command(CLI::App& app, int& status) {
    auto* command = app.add_subcommand("check", "(not built yet)");
    command->callback([&status] {
        std::cerr << "panelhost check: not built yet\n";
        status = kBadInput;
    });
}

}  // namespace panelhost
