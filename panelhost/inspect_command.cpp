// panelhost inspect FILE.gau [GAUGE] [--json]: every record as the host
// reads it.
#include <iostream>
#include <string>

#include "commands.h"
#include "exit_status.h"
#include "inspect_text.h"
#include "module_description.h"
#include "module_input.h"

namespace panelhost {

void add_inspect_command(CLI::App& app, int& status) {
    auto* command = app.add_subcommand(
        "inspect",
        "Show every record of a module as the host reads it: fields, values, byte "
        "offsets and where each pointer leads.");
    static std::string file;
    static std::string gauge;
    static bool json = false;
    command->add_option("file", file, "gauge module (.gau)")->required();
    command->add_option("gauge", gauge, "show only this gauge");
    command->add_flag("--json", json, "print the description as JSON (schema in README.md)");
    command->callback([&status] {
        auto fail = [&status](const host::Error& error) {
            report_failure(std::cerr, "inspect", error);
            status = kBadInput;
        };
        auto module = open_module(file);
        if (!module) return fail(module.error());
        auto records = read_records(*module);
        if (!records) return fail(records.error());
        const host::GaugeHeaderRecord* only = nullptr;
        if (!gauge.empty()) {
            auto found = find_gauge(*records, file, gauge);
            if (!found) return fail(found.error());
            only = *found;
        }
        auto description = describe_module(*module, *records, only);
        if (!description) return fail(description.error());
        if (json)
            std::cout << description->dump(2) << "\n";
        else
            print_description(std::cout, *description);
    });
}

}  // namespace panelhost
