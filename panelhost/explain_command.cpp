// panelhost explain MODULE GAUGE [--params PARAMETERS]: what one instance of a
// gauge with that parameter string shows and does, found by running the
// module, then warnings for what in the string is probably a mistake, in
// the compilers' form (columns counted from 1), with the string and a caret.
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>

#include "arguments.h"
#include "commands.h"
#include "exit_status.h"
#include "explain/explanation.h"
#include "map_at_option.h"
#include "module_input.h"
#include "named_gauge.h"

namespace panelhost {
namespace {

struct ExplainArguments {
    uint32_t map_at = 0;
    std::string file;
    std::string gauge;
    std::optional<std::string> parameters;
};

// The string once more, with a caret under the warning's text; tabs are
// kept so that the caret lines up.
void print_caret(std::ostream& out, const std::string& parameters,
                 const host::explain::Warning& warning) {
    out << "    " << parameters << "\n    ";
    for (size_t i = 0; i < warning.column && i < parameters.size(); ++i)
        out << (parameters[i] == '\t' ? '\t' : ' ');
    out << '^' << std::string(warning.length > 1 ? warning.length - 1 : 0, '~') << '\n';
}

int explain(const ExplainArguments& args) {
    auto gauge = open_named_gauge(args.file, args.gauge, {.map_at = args.map_at});
    if (!gauge) {
        report_failure(std::cerr, "explain", gauge.error());
        return kBadInput;
    }
    auto explained = host::explain::explain_gauge(gauge->module, gauge->header(), args.parameters);
    if (!explained) {
        report_failure(std::cerr, "explain", explained.error());
        return kBadInput;
    }

    std::cout << args.gauge;
    if (args.parameters)
        std::cout << ", parameters \"" << *args.parameters << "\"\n";
    else
        std::cout << ", no parameters\n";
    size_t width = 0;
    for (const auto& line : explained->done) width = std::max(width, line.label.size());
    for (const auto& line : explained->done)
        std::cout << "  " << line.label << std::string(width - line.label.size() + 2, ' ')
                  << line.text << '\n';

    if (explained->run.fault) {
        report_failure(std::cerr, "explain", host::Error::in(args.file, *explained->run.fault));
        return kBadInput;
    }
    for (const auto& warning : explained->warnings) {
        std::cout << "parameters:1:" << warning.column + 1 << ": warning: " << warning.message
                  << '\n';
        print_caret(std::cout, *args.parameters, warning);
    }
    return explained->warnings.empty() ? kNothingFound : kFindings;
}

}  // namespace

void add_explain_command(CLI::App& app, int& status) {
    auto args = std::make_shared<ExplainArguments>();
    auto* command = app.add_subcommand(
        "explain",
        "Run one gauge with a parameter string as the simulator does and say what the button "
        "shows (its face and tooltip), what it does when the flight starts and what a click "
        "does; then warn about what in the string is probably a mistake (exit status 1).");
    add_module_argument(*command, args->file);
    add_gauge_argument(*command, args->gauge)->required();
    auto* given = add_parameters_option(*command, args->parameters);
    // The older form, the string after the gauge's name, still works.
    command
        ->add_option("PARAMETERS", args->parameters,
                     "the parameter string, as --params gives it (the older form)")
        ->type_name("")
        ->excludes(given);
    add_map_at_option(*command, args->map_at);
    command->callback([args, &status] { status = explain(*args); });
}

}  // namespace panelhost
