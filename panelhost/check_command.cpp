// panelhost check FILE.gau...: every rule a host relies on, one line per
// violation in the compilers' form; exit 0 clean, 1 with violations.
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "check/module_check.h"
#include "check/rules.h"
#include "commands.h"
#include "exit_status.h"
#include "module_input.h"

namespace panelhost {
namespace {

nlohmann::ordered_json violation_json(const host::Violation& v) {
    nlohmann::ordered_json j = {{"file", v.file}, {"gauge", v.gauge}, {"record", v.record}};
    j["address"] = v.address ? nlohmann::ordered_json(*v.address) : nullptr;
    j["file_offset"] = v.file_offset ? nlohmann::ordered_json(*v.file_offset) : nullptr;
    j["rule"] = v.rule;
    j["message"] = v.message;
    return j;
}

}  // namespace

void add_check_command(CLI::App& app, int& status) {
    auto* command = app.add_subcommand(
        "check",
        "Check modules against the rules a host relies on; one line per violation. "
        "Exit status 0: clean, 1: violations, 2: a file could not be checked.");
    static std::vector<std::string> files;
    static bool json = false;
    static bool rules = false;
    command->add_option("files", files, "gauge modules (.gau)");
    command->add_flag("--json", json, "print the violations as a JSON array");
    command->add_flag("--rules", rules, "list the rules and what each asks");
    command->callback([&status] {
        if (rules) {
            for (const host::rule::Rule& r : host::rule::all_rules())
                std::cout << r.id << ": " << r.asks << "\n";
            return;
        }
        if (files.empty()) {
            std::cerr << "panelhost check: give the modules to check (FILE.gau...)\n";
            status = kBadInput;
            return;
        }
        nlohmann::ordered_json all = nlohmann::ordered_json::array();
        bool found = false;
        bool failed = false;
        for (const std::string& file : files) {
            auto module = open_module(file);
            if (!module) {
                report_failure(std::cerr, "check", module.error());
                failed = true;
                continue;
            }
            for (const host::Violation& v : host::check_module(*module)) {
                found = true;
                if (json)
                    all.push_back(violation_json(v));
                else
                    std::cout << v.text() << "\n";
            }
        }
        if (json) std::cout << all.dump(2) << "\n";
        status = failed ? kBadInput : found ? kFindings : kNothingFound;
    });
}

}  // namespace panelhost
