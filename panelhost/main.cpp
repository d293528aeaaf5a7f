// panelhost: the panel designer's workbench. It loads the real .gau files
// the way the simulator does, runs their code, and explains, checks and
// draws what the simulator would show.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "command_line_faults.h"
#include "commands.h"
#include "exit_status.h"
#include "help_format.h"
#include "platform/console.h"

namespace {

// The release this program comes with: the packages' version, the highest
// file version among the modules' version resources (set by the build).
constexpr const char* kVersion = PANELHOST_VERSION;

// panelhost help [COMMAND...]: the help of the program, or of a command
// ("panelhost help add gauge").
void add_help_command(CLI::App& app, int& status) {
    auto words = std::make_shared<std::vector<std::string>>();
    auto* command = app.add_subcommand(
        "help", "Show this help, or a command's: panelhost help panel, panelhost help add gauge.");
    command->add_option("COMMAND", *words, "the command")->type_name("");
    command->callback([&app, words, &status] {
        const CLI::App* shown = &app;
        std::string prefix;
        for (const std::string& word : *words) {
            const CLI::App* next = nullptr;
            for (const CLI::App* sub : shown->get_subcommands({}))
                if (sub->get_name() == word) next = sub;
            if (!next) {
                std::cerr << "panelhost help: there is no command '" << word
                          << "'; panelhost help lists them\n";
                status = panelhost::kBadInput;
                return;
            }
            prefix += (prefix.empty() ? "" : " ") + shown->get_name();
            shown = next;
        }
        // The command's own help, not that of `help`, the command chosen.
        std::cout << shown->get_formatter()->make_help(
            shown, prefix.empty() ? shown->get_name() : prefix + " " + shown->get_name(),
            CLI::AppFormatMode::Normal);
    });
}

}  // namespace

int main(int argc, char** argv) {
    host::use_utf8_console();
    const std::vector<std::string> arguments = host::utf8_arguments(argc, argv);
    std::vector<const char*> words;
    for (const std::string& argument : arguments) words.push_back(argument.c_str());
    CLI::App app{
        "panelhost, the panel designer's workbench: loads gauge modules (.gau) as the simulator "
        "does and runs their code, to check, explain and draw gauges and whole panels without "
        "starting the simulator.",
        "panelhost"};
    app.formatter(std::make_shared<panelhost::WrappedHelp>(host::console_width()));
    app.footer(
        "panelhost help COMMAND (or panelhost COMMAND --help) tells what a command takes. Put a "
        "path with spaces in double quotes. Exit status: 0 nothing found, 1 findings, 2 "
        "panelhost could not do its job (the message says why).");
    app.set_help_flag("-h,--help", "print this help and exit");
    app.set_version_flag("--version", std::string("panelhost ") + kVersion,
                         "print the release version and exit");
    // Options are -o and --output on every system (CLI11 would take /o on
    // Windows too): an argument that starts with a slash is a path.
    // Subcommands take this, the formatter and the group from the app as
    // they are added.
    app.allow_windows_style_options(false);
    app.require_subcommand(1);
    int status = panelhost::kNothingFound;
    panelhost::add_list_command(app, status);
    panelhost::add_inspect_command(app, status);
    panelhost::add_check_command(app, status);
    panelhost::add_explain_command(app, status);
    panelhost::add_click_command(app, status);
    panelhost::add_render_command(app, status);
    panelhost::add_panel_command(app, status);
    panelhost::add_serve_command(app, status);
    panelhost::add_edit_commands(app, status);
    add_help_command(app, status);
    const auto name_groups = [](auto& self, CLI::App& parent) -> void {
        for (CLI::App* command : parent.get_subcommands({})) {
            command->group("Commands");
            self(self, *command);
        }
    };
    name_groups(name_groups, app);
    if (arguments.size() == 1) {
        // No command: what there is, as git does, with the status of a
        // command line that does nothing.
        std::cout << app.help();
        return panelhost::kBadInput;
    }
    try {
        app.parse(int(words.size()), words.data());
    } catch (const CLI::Success& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cout.flush();
        std::cerr << panelhost::chosen_command_name(app) << ": "
                  << panelhost::command_line_fault(app, e, arguments) << "\n";
        return panelhost::kBadInput;
    }
    return status;
}
