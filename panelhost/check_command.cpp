// panelhost check FILE.gau...: every rule a host relies on, one line per
// violation in the compilers' form; exit 0 clean, 1 with violations. What
// is not checked, and why, follows as notes.
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "check/module_check.h"
#include "check/rules.h"
#include "commands.h"
#include "exit_status.h"
#include "json_output.h"
#include "module_input.h"
#include "path_argument.h"

namespace panelhost {
namespace {

using Json = nlohmann::ordered_json;

struct CheckOptions {
    std::vector<std::string> files;
    bool json = false;
    bool rules = false;
};

Json place_json(const std::string& file, const std::string& gauge, const std::string& record,
                std::optional<uint32_t> address, std::optional<uint32_t> file_offset) {
    Json j = {{"file", file}, {"gauge", gauge}, {"record", record}};
    j["address"] = address ? Json(*address) : nullptr;
    j["file_offset"] = file_offset ? Json(*file_offset) : nullptr;
    return j;
}

Json violation_json(const host::Violation& v) {
    Json j = place_json(v.file, v.gauge, v.record, v.address, v.file_offset);
    j["rule"] = v.rule;
    j["message"] = v.message;
    j["severity"] = "error";
    return j;
}

// One note for each rule skipped.
void add_skipped_json(const host::SkippedRules& s, Json& all) {
    for (std::string_view rule : s.rules) {
        Json j = place_json(s.file, s.gauge, s.record, s.address, s.file_offset);
        j["rule"] = std::string(rule);
        j["message"] = "not checked: " + s.reason;
        j["severity"] = "note";
        all.push_back(j);
    }
}

void run(const CheckOptions& options, int& status) {
    if (options.rules) {
        for (const host::rule::Rule& r : host::rule::all_rules())
            std::cout << r.id << ": " << r.asks << "\n";
        return;
    }
    if (options.files.empty()) {
        std::cerr << "panelhost check: give the modules to check (FILE.gau...)\n";
        status = kBadInput;
        return;
    }
    Json all = Json::array();
    bool found = false;
    bool failed = false;
    for (const std::string& file : options.files) {
        auto module = open_module_for_reading(file);
        if (!module) {
            report_failure(std::cerr, "check", module.error());
            failed = true;
            continue;
        }
        const host::ModuleCheck checked = host::check_module(*module);
        found = found || !checked.violations.empty();
        for (const host::Violation& v : checked.violations) {
            if (options.json)
                all.push_back(violation_json(v));
            else
                std::cout << v.text() << "\n";
        }
        for (const host::SkippedRules& s : checked.skipped) {
            if (options.json)
                add_skipped_json(s, all);
            else
                std::cout << s.text() << "\n";
        }
    }
    if (options.json) std::cout << json_document(all) << "\n";
    status = failed ? kBadInput : found ? kFindings : kNothingFound;
}

}  // namespace

void add_check_command(CLI::App& app, int& status) {
    auto options = std::make_shared<CheckOptions>();
    auto* command = app.add_subcommand(
        "check",
        "Check modules against the rules a host relies on; one line per violation. "
        "Exit status 0: clean, 1: violations, 2: a file could not be checked.");
    command->add_option("files", options->files, "gauge modules (.gau)")
        ->transform(path_argument());
    command->add_flag("--json", options->json, "print the violations as a JSON array");
    command->add_flag("--rules", options->rules, "list the rules and what each asks");
    command->callback([options, &status] { run(*options, status); });
}

}  // namespace panelhost
