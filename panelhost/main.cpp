// panelhost: the panel designer's workbench. It loads the real .gau files
// the way the simulator does, runs their code, and explains, checks and
// draws what the simulator would show.
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "commands.h"
#include "exit_status.h"
#include "platform/console.h"

namespace {

// A command line CLI11 cannot take is said as every other message of the
// tool is, after the command's name: "panelhost render: --output is
// required; see panelhost render --help".
std::string command_line_fault(const CLI::App* app, const CLI::Error& error) {
    std::string command = "panelhost";
    for (const CLI::App* chosen : app->get_subcommands()) command += " " + chosen->get_name();
    return command + ": " + error.what() + "; see " + command + " --help\n";
}

}  // namespace

int main(int argc, char** argv) {
    host::use_utf8_console();
    const std::vector<std::string> arguments = host::utf8_arguments(argc, argv);
    std::vector<const char*> words;
    for (const std::string& argument : arguments) words.push_back(argument.c_str());
    CLI::App app{
        "panelhost: load gauge modules as the simulator does, run their code, and check, explain "
        "and draw gauges and whole panels without the simulator."};
    // Options are -o and --output on every system (CLI11 would take /o on
    // Windows too): an argument that starts with a slash is a path.
    // Subcommands take this from the app as they are added.
    app.allow_windows_style_options(false);
    app.require_subcommand(1);
    app.failure_message(command_line_fault);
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
    try {
        app.parse(int(words.size()), words.data());
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return panelhost::kBadInput;
    }
    return status;
}
