// panelhost inspect FILE.gau [GAUGE] [--json]: every record as the host
// reads it.
#include <iostream>
#include <memory>
#include <string>

#include "commands.h"
#include "exit_status.h"
#include "inspect_text.h"
#include "json_output.h"
#include "module_description.h"
#include "module_input.h"
#include "records/gauge_lookup.h"
#include "path_argument.h"

namespace panelhost {
namespace {

struct InspectOptions {
    std::string file;
    std::string gauge;
    bool json = false;
};

host::Status run(const InspectOptions& options, int& status) {
    auto module = open_module_for_reading(options.file);
    if (!module) return module.error();
    auto records = read_readable_gauges(*module);
    if (!records) return records.error();
    const host::GaugeHeaderRecord* only = nullptr;
    if (!options.gauge.empty()) {
        auto found = host::find_gauge(*records, options.file, options.gauge);
        if (!found) return found.error();
        only = *found;
    }
    auto description = describe_module(*module, *records, only);
    if (!description) return description.error();
    if (options.json)
        std::cout << json_document(*description) << "\n";
    else
        print_description(std::cout, *description);
    status = (*description)["unreadable"].empty() ? kNothingFound : kFindings;
    return {};
}

}  // namespace

void add_inspect_command(CLI::App& app, int& status) {
    auto options = std::make_shared<InspectOptions>();
    auto* command = app.add_subcommand(
        "inspect",
        "Show every record of a module as the host reads it: fields, values, byte "
        "offsets and where each pointer leads.");
    command->add_option("file", options->file, "gauge module (.gau)")
        ->transform(path_argument())->required();
    command->add_option("gauge", options->gauge, "show only this gauge");
    command->add_flag("--json", options->json,
                      "print the description as JSON (schema in README.md)");
    command->callback([options, &status] {
        if (auto done = run(*options, status); !done) {
            report_failure(std::cerr, "inspect", done.error());
            status = kBadInput;
        }
    });
}

}  // namespace panelhost
