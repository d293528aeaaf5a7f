// What panelhost inspect prints of a module, on arbitrary bytes (seeded as
// module_files is): of the whole module and of each gauge, found by its
// name as the command finds it, as JSON and as text. Nothing may fault,
// trip a sanitizer or throw, every refusal must be an error that names the
// file, and no address in the text is where the image lies in this process. Every input that loads
// is mapped for reading only (LoadOptions::read_only), so no code of it runs: describing a runnable
// module would run its install routines and default clicks.
#include <cstdint>
#include <exception>
#include <span>
#include <sstream>
#include <string>

#include "fuzz_check.h"
#include "image/pe_image.h"
#include "inspect_json.h"
#include "inspect_text.h"
#include "json_output.h"
#include "module_description.h"
#include "records/gauge_lookup.h"

namespace {

const std::string kFile = "fuzzed.gau";

// What panelhost inspect prints of the module, or of one gauge, in both
// its forms.
void describe(const host::LoadedModule& module, const host::ModuleRecords& records,
              const host::GaugeHeaderRecord* only_gauge, const std::string& step) {
    try {
        auto description = panelhost::describe_module(module, records, only_gauge);
        fuzz::expect_clear_refusal(description, kFile, step);
        if (!description) return;
        (void)panelhost::json_document(panelhost::description_json(*description));
        std::ostringstream text;
        panelhost::print_description(text, *description);
        fuzz::expect_told_addresses(module, text.str());
    } catch (const std::exception& e) {
        fuzz::fail(step + " threw: " + e.what());
    }
}

// panelhost inspect FILE and panelhost inspect FILE GAUGE for each gauge,
// found by its name as the command finds it.
void inspect(const host::LoadedModule& module) {
    auto records = host::read_readable_records(module);
    if (!records) return;
    describe(module, *records, nullptr, "inspect");
    for (const host::GaugeHeaderRecord& header : records->gauges) {
        auto found = host::find_gauge(*records, kFile, header.gauge_name);
        fuzz::check(bool(found), "inspect: gauge '" + header.gauge_name + "' not found");
        describe(module, *records, *found, "inspect " + header.gauge_name);
    }
    for (const host::UnreadableGauge& gauge : records->unreadable) {
        if (gauge.name.empty()) continue;
        auto found = host::find_gauge(*records, kFile, gauge.name);
        if (found) continue;  // a readable gauge of the same name comes first
        fuzz::expect_clear_refusal(found, kFile, "inspect " + gauge.name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto module = host::load_module_bytes(std::span(data, size), kFile, {.read_only = true});
    fuzz::expect_clear_refusal(module, kFile, "load");
    if (!module) return 0;
    fuzz::check(!module->runnable(), "a module loaded for reading only is runnable");
    inspect(*module);
    return 0;
}
