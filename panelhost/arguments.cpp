/*
 * Registers on a CLI11 command the arguments that several commands share, so that wording, path
 * handling and checks stay the same in each. Each add function binds one argument to a variable
 * the caller passes by reference and returns the CLI11 option, to which the caller can still add
 * rules. CLI11 writes to that variable while it parses, so the variable must outlive the function
 * that sets the command up. whole_number stands apart: it builds a validator for an option that a
 * command declares itself.
 */
#include "arguments.h"

#include <cerrno>
#include <cstdlib>

#include "path_argument.h"

namespace panelhost {

CLI::Option* add_module_argument(CLI::App& command, std::string& file, bool any_kind) {
    return command
        .add_option("MODULE", file,
                    any_kind ? "a gauge module (.gau or .dll), a folder of XML gauges or a cabinet "
                               "of them (.cab)"
                             : "the gauge module (.gau or .dll) that holds the gauge")
        ->type_name("")
        ->transform(path_argument())
        ->required();
}

// Not marked required, unlike the single MODULE: check can run with --rules and no module, so it
// tests for an empty list itself.
CLI::Option* add_modules_argument(CLI::App& command, std::vector<std::string>& files) {
    return command
        .add_option("MODULE", files,
                    "gauge modules (.gau or .dll), folders of XML gauges or cabinets of them "
                    "(.cab); a * or ? in a name picks every file it matches")
        ->type_name("")
        ->transform(path_argument());
}

// Left optional here; a command that cannot do without the gauge calls required() on the option
// returned, as click does.
CLI::Option* add_gauge_argument(CLI::App& command, std::string& gauge) {
    return command
        .add_option("GAUGE", gauge,
                    "the gauge's name, as panel.cfg writes it after the '!' (GPS_Toggle, "
                    "Tavelin_Oil.gau)")
        ->type_name("");
}

// The optional stays empty when --params is not given, which keeps a line without parameters apart
// from one whose parameter string is empty.
CLI::Option* add_parameters_option(CLI::App& command, std::optional<std::string>& parameters) {
    return command
        .add_option("--params", parameters,
                    "the gauge line's parameter string, as panel.cfg gives it after the size; "
                    "leave it out for a line without one")
        ->type_name("PARAMETERS");
}

// The transform rewrites the word before existing_path() sees it, so the check applies to the path
// the command will use.
CLI::Option* add_panel_argument(CLI::App& command, std::string& panel) {
    return command
        .add_option("PANEL", panel,
                    "the aircraft's panel folder (the one that holds panel.cfg), or panel.cfg "
                    "itself")
        ->type_name("")
        ->transform(path_argument())
        ->check(existing_path())
        ->required();
}

CLI::Option* add_gauge_folders_option(CLI::App& command, std::vector<std::string>& folders,
                                      const std::string& description) {
    // A vector option would otherwise go on taking the words after its first value, and "--gauges
    // FOLDER PANEL" would lose PANEL to the list of folders.
    return command.add_option("--gauges", folders, description)
        ->type_name("FOLDER")
        ->transform(path_argument())
        ->check(existing_path())
        ->allow_extra_args(false);
}

CLI::Option* add_values_option(CLI::App& command, std::vector<std::string>& values) {
    return command
        .add_option("--value", values,
                    "a value the needles read, in the simulator's own unit, by the value's name "
                    "or its number (value token): airspeed=100 is 100 knots; give it once for "
                    "each value; values not given are 0")
        ->type_name("NAME=VALUE")
        ->allow_extra_args(false);
}

CLI::Option* add_screen_option(CLI::App& command, std::string& screen) {
    return command
        .add_option("--screen", screen,
                    "the simulator's screen in pixels, on which window_pos and window_size place "
                    "the windows (1280x800 if not given)")
        ->type_name("WxH");
}

// The validator answers with an empty string to accept the text and with a message to refuse it;
// the text itself is not changed.
CLI::Validator whole_number(int low, int high) {
    return CLI::Validator(
        [low, high](std::string& text) {
            char* end = nullptr;
            // strtol sets errno on overflow but does not clear it on success, so an old value
            // would make a good number look bad.
            errno = 0;
            const long value = std::strtol(text.c_str(), &end, 10);
            // Empty text needs its own test: strtol leaves end at the terminator and returns 0,
            // which would pass for a range that holds 0. With 0 to 1000, "12x" fails because end
            // stops at the x, and "1001" fails on the upper bound.
            if (text.empty() || *end != '\0' || errno != 0 || value < low || value > high)
                return "\"" + text + "\" is not a whole number from " + std::to_string(low) +
                       " to " + std::to_string(high);
            return std::string();
        },
        "", "whole number");
}

}  // namespace panelhost
