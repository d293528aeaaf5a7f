// panelhost explain
#include <iostream>

#include "commands.h"
#include "exit_status.h"

namespace panelhost {

void add_explain_command(CLI::App& app, int& status) {
    auto* command = app.add_subcommand("explain", "(not built yet)");
    command->callback([&status] {
        std::cerr << "panelhost explain: not built yet\n";
        status = kBadInput;
    });
}

}  // namespace panelhost
