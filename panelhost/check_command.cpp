// panelhost check FILE.gau...: every rule a host relies on (and with
// --own-conventions the conventions of our own modules too), one line per
// violation in the compilers' form; exit 0 clean, 1 with violations. What
// is not checked, and why, follows as notes.
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "arguments.h"
#include "check/module_check.h"
#include "check/rules.h"
#include "commands.h"
#include "core/number_text.h"
#include "exit_status.h"
#include "json_output.h"
#include "map_at_option.h"
#include "module_input.h"

namespace panelhost {
namespace {

using Json = nlohmann::ordered_json;

// The add function binds these fields to the command line, and run reads them once parsing has
// filled them in.
struct CheckOptions {
    std::vector<std::string> files;
    bool json = false;
    bool rules = false;
    bool own_conventions = false;
    uint32_t map_at = 0;
};

// The part that violations and notes have in common, so that a script finds the same keys in both.
// An address or offset that is not known is written as null and its key is kept.
Json place_json(const std::string& file, const std::string& gauge, const std::string& record,
                std::optional<uint32_t> address, std::optional<uint32_t> file_offset) {
    Json j = {{"file", file}, {"gauge", gauge}, {"record", record}};
    j["address"] = address ? Json(*address) : nullptr;
    j["file_offset"] = file_offset ? Json(*file_offset) : nullptr;
    return j;
}

// Adds rule, message and severity to the place; the severity "error" tells these entries from the
// "note" ones that add_skipped_json writes into the same array.
Json violation_json(const host::Violation& v) {
    Json j = place_json(v.file, v.gauge, v.record, v.address, v.file_offset);
    j["rule"] = v.rule;
    j["message"] = v.message;
    j["severity"] = "error";
    return j;
}

// One note for each rule skipped, or one for the whole module.
void add_skipped_json(const host::SkippedRules& s, Json& all) {
    std::vector<std::string_view> rules = s.rules;
    // One empty name makes the loop below run once, so a note about the whole module is still
    // written, with "rule" as an empty string. Two rules skipped give two entries that differ only
    // in "rule".
    if (rules.empty()) rules.push_back("");
    for (std::string_view rule : rules) {
        Json j = place_json(s.file, s.gauge, s.record, s.address, s.file_offset);
        j["rule"] = std::string(rule);
        j["message"] = "not checked: " + s.reason;
        j["severity"] = "note";
        all.push_back(j);
    }
}

// The host's rules, then the conventions of our own modules.
void print_rules() {
    namespace rule = host::rule;
    // The list is gone through twice, once for each set, so the host's rules are printed first
    // whatever order all_rules() has them in.
    for (const rule::Rule& r : rule::all_rules())
        if (r.set == rule::RuleSet::host) std::cout << r.id << ": " << r.asks << "\n";
    std::cout << "With --own-conventions, also the conventions the Tavelin and Sarvek modules "
                 "keep:\n";
    for (const rule::Rule& r : rule::all_rules())
        if (r.set == rule::RuleSet::own) std::cout << r.id << ": " << r.asks << "\n";
}

// A folder or cabinet of XML gauges holds no records to check: that it
// reads, and the gauges it holds, are what is said.
host::SkippedRules xml_note(const ModuleInput& input) {
    std::string names;
    for (const std::string& name : input.xml_gauges) names += (names.empty() ? "" : ", ") + name;
    // The list of rules stays empty, so this becomes a single note in the JSON output, and gauge
    // and record are empty because the note is about the whole input.
    return {input.file.path,
            "",
            "",
            {},
            {},
            {},
            std::string(host::panel::module_kind_phrase(input.file.kind)) + " that reads, " +
                host::count_text(input.xml_gauges.size(), "gauge") +
                (names.empty() ? "" : " (" + names + ")") +
                ": XML gauges are files the simulator reads, which panelhost does not check"};
}

// "dist/Tavelin_Oil.gau: ok, 1 gauge, version 1.0.0.1": every file checked
// is said to be, so that a clean one is seen to have been checked.
std::string verdict_line(const ModuleInput& input, const host::ModuleCheck& checked) {
    std::string line = input.file.path + ": ";
    line += checked.violations.empty() ? "ok"
                                       : host::count_text(checked.violations.size(), "violation");
    // Input without code is XML gauges, which have no module version to give, so the line ends
    // with their count.
    if (!input.code) return line + ", " + host::count_text(input.xml_gauges.size(), "XML gauge");
    // The count is optional; when the check gives none, the line goes straight on to the version.
    if (checked.gauges) line += ", " + host::count_text(*checked.gauges, "gauge");
    return line + ", " + module_version_phrase(*input.code);
}

// "4 files: 2 ok, 1 with violations, 1 not checked", of several files.
std::string summary_line(size_t files, size_t clean, size_t with_violations, size_t failed) {
    // The ok count is given even when it is 0, the other two only when they are not: four clean
    // files read "4 files: 4 ok".
    std::string line = host::count_text(files, "file") + ": " + std::to_string(clean) + " ok";
    if (with_violations) line += ", " + std::to_string(with_violations) + " with violations";
    if (failed) line += ", " + std::to_string(failed) + " not checked";
    return line;
}

// Checks the files one after another, printing text as it goes or gathering JSON for the end, and
// leaves the exit status in status. With --rules it only lists the rules: no file is opened and
// status stays as the caller set it.
void run(const CheckOptions& options, int& status) {
    if (options.rules) {
        print_rules();
        return;
    }
    // Tested only after --rules, which needs no modules.
    if (options.files.empty()) {
        std::cerr << "panelhost check: give the modules to check (MODULE...)\n";
        status = kBadInput;
        return;
    }
    Json all = Json::array();
    // Each file adds to exactly one of these counts, and both the summary and the exit status are
    // worked out from them.
    size_t clean = 0, with_violations = 0, failed = 0;
    for (const std::string& file : options.files) {
        auto input = open_module_input(file, {.map_at = options.map_at});
        if (!input) {
            // The failure goes to stderr, which keeps the JSON on stdout whole, and the loop goes
            // on so that one unreadable file does not hide the results of the rest. Such a file
            // has no entry in the JSON array.
            report_failure(std::cerr, "check", input.error());
            ++failed;
            continue;
        }
        // XML gauges get a result made up here: no violations, the one note from xml_note and no
        // gauge count. The code below then treats both kinds alike.
        const host::ModuleCheck checked =
            input->code
                ? host::check_module(*input->code, {.own_conventions = options.own_conventions})
                : host::ModuleCheck{{}, {xml_note(*input)}, std::nullopt};
        // The conditional picks the counter that is incremented. Notes play no part in it: a file
        // with skipped rules but no violations counts as clean.
        ++(checked.violations.empty() ? clean : with_violations);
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
        if (!options.json) std::cout << verdict_line(*input, checked) << "\n";
    }
    // The array is printed even when it is empty, so that a script always gets a JSON document
    // from a finished check. The summary is left out for a single file, whose verdict line already
    // says it all.
    if (options.json)
        std::cout << json_document(all) << "\n";
    else if (options.files.size() > 1)
        std::cout << summary_line(options.files.size(), clean, with_violations, failed) << "\n";
    // A file that could not be checked outweighs violations: with one of each among four files the
    // status is kBadInput, not kFindings.
    status = failed ? kBadInput : with_violations ? kFindings : kNothingFound;
}

}  // namespace

// The options are held by a shared pointer that the callback copies, since CLI11 fills them in and
// calls back after this function has returned. status is captured by reference and must still
// exist then.
void add_check_command(CLI::App& app, int& status) {
    auto options = std::make_shared<CheckOptions>();
    auto* command = app.add_subcommand(
        "check",
        "Check gauge modules against every rule the simulator relies on to load, draw and click "
        "them: one line for each rule broken (a violation), then whether each file is ok. Exit "
        "status 0: all ok; 1: rules broken; 2: a file could not be checked.");
    add_modules_argument(*command, options->files);
    command->add_flag("--json", options->json, "the violations as a JSON array, for scripts");
    command->add_flag("--rules", options->rules, "list the rules and what each asks");
    command->add_flag("--own-conventions", options->own_conventions,
                      "also hold the modules to the conventions the Tavelin and Sarvek modules "
                      "keep besides what the simulator relies on (see --rules)");
    add_map_at_option(*command, options->map_at);
    command->callback([options, &status] { run(*options, status); });
}

}  // namespace panelhost
