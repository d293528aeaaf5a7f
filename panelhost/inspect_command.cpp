// panelhost inspect FILE.gau [GAUGE] [--json]: every record as the host
// reads it.
#include <iostream>
#include <memory>
#include <string>

#include "arguments.h"
#include "commands.h"
#include "exit_status.h"
#include "inspect_json.h"
#include "inspect_text.h"
#include "json_output.h"
#include "map_at_option.h"
#include "module_description.h"
#include "module_input.h"
#include "panel/gauge_name_check.h"
#include "records/gauge_lookup.h"

namespace panelhost {
namespace {

struct InspectOptions {
    std::string file;
    // Empty means every gauge, in inspect_xml and in run alike.
    std::string gauge;
    bool json = false;
    uint32_t map_at = 0;
};

// The type of the description picks the overload of description_json or print_description, so code
// modules and XML modules share this choice of format.
template <class Description>
void print(const InspectOptions& options, const Description& description) {
    if (options.json)
        std::cout << json_document(description_json(description)) << "\n";
    else
        print_description(std::cout, description);
}

// A folder or cabinet of XML gauges: its gauges, or the one asked for.
host::Status inspect_xml(const InspectOptions& options, const ModuleInput& input) {
    // Copied because a named gauge cuts the list down to itself, and input is const.
    std::vector<std::string> gauges = input.xml_gauges;
    if (!options.gauge.empty()) {
        auto found = host::panel::find_xml_gauge(input.file.path, gauges, options.gauge);
        if (!found) return found.error();
        gauges = {*found};
    }
    print(options, describe_xml_module(input.file.path,
                                       host::panel::module_kind_name(input.file.kind), gauges));
    return {};
}

// Opens the file, turns to inspect_xml when there is no code, and otherwise goes from records to
// description to output. Each failure returns before print is called, so no description is begun
// and then broken off by an error. The status is set only at the end of the code path; inspect_xml
// leaves it as it was.
host::Status run(const InspectOptions& options, int& status) {
    auto input = open_module_input(options.file, {.map_at = options.map_at});
    if (!input) return input.error();
    if (!input->code) return inspect_xml(options, *input);
    // Points into input, which must live until the description is made.
    const host::LoadedModule* module = &*input->code;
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
    print(options, *description);
    // Unreadable gauges don't make the run fail: the description is printed and the status is
    // kFindings, 1 and not 2.
    status = description->unreadable.empty() ? kNothingFound : kFindings;
    return {};
}

}  // namespace

void add_inspect_command(CLI::App& app, int& status) {
    auto options = std::make_shared<InspectOptions>();
    auto* command = app.add_subcommand(
        "inspect",
        "Show every record of a module as the simulator reads it: each field with its byte "
        "offset, its value and where a pointer leads; the sections, exports, bitmaps and "
        "version. For module authors.");
    add_module_argument(*command, options->file, true);
    add_gauge_argument(*command, options->gauge)->description("show only this gauge's records");
    add_map_at_option(*command, options->map_at);
    command->add_flag("--json", options->json,
                      "the description as JSON, for scripts (its schema: panelhost/README.md)");
    // The callback runs when the command line is parsed, after this function has returned, so it
    // shares ownership of the options. The status is held by reference and must outlive the
    // parsing.
    command->callback([options, &status] {
        if (auto done = run(*options, status); !done) {
            report_failure(std::cerr, "inspect", done.error());
            status = kBadInput;
        }
    });
}

}  // namespace panelhost
