// The loader and every reader of the host on arbitrary bytes, seeded with
// the built .gau files and the loader's fixture DLLs (among them modules of
// another author, which import libraries): nothing may fault or trip a
// sanitizer, nothing may throw, and every refusal must be an error that
// names the file and says what is wrong. No module code is run: the bytes
// are untrusted. A module that imports libraries is mapped for reading
// only; one that imports nothing is mapped so a second time
// (LoadOptions::read_only). For each read-only mapping the target goes the
// whole way a designer's tools go without running it (its records gauge by
// gauge, each gauge's first frame and summary, the checker with our own
// conventions), and every way into its code must refuse it; no message may
// name where the image lies in this process. What panelhost inspect prints of it is
// module_descriptions_fuzzer's, a slower target of its own.
#include <cstdint>
#include <span>
#include <string>

#include "check/gauge_summary.h"
#include "check/module_check.h"
#include "fuzz_check.h"
#include "image/pe_format.h"
#include "records/first_frame.h"
#include "records/module_resources.h"
#include "runtime/entry_call.h"
#include "runtime/module_call.h"

namespace {

const std::string kFile = "fuzzed.gau";

template <class T>
void expect_clear_refusal(const host::Result<T>& result, const std::string& step) {
    fuzz::expect_clear_refusal(result, kFile, step);
}

// Reading gauge by gauge agrees with reading the module whole: the whole
// reading fails exactly when a gauge cannot be read, with that error.
void expect_readings_agree(const host::LoadedModule& module) {
    auto whole = host::read_module_records(module);
    expect_clear_refusal(whole, "records");
    auto readable = host::read_readable_records(module);
    expect_clear_refusal(readable, "readable records");
    fuzz::check(bool(whole) == (readable && readable->unreadable.empty()),
                "reading whole and gauge by gauge disagree about whether the records can be read");
    if (!readable) return;
    for (const host::UnreadableGauge& gauge : readable->unreadable) {
        expect_clear_refusal(host::Result<int>(gauge.error),
                             "gauge " + std::to_string(gauge.index));
    }
    if (!whole && !readable->unreadable.empty())
        fuzz::check(whole.error().text() == readable->unreadable.front().error.text(),
                    "the whole reading fails with another error than the first unreadable gauge");
}

// What the tools read of a module they do not run, and that they cannot
// run it.
void read_without_running(const host::LoadedModule& module) {
    const host::Error refusal = module.require_runnable().error();
    fuzz::check(refusal.message.starts_with("not run: " + module.not_run_reason()),
                "a read-only module's refusal: " + refusal.text());
    fuzz::check(host::attach_module(module).error().text() == refusal.text(),
                "attach_module did not refuse a read-only module");
    auto init = host::call_word(module.base(), {});
    fuzz::check(!init && init.error().text() == refusal.text(),
                "a call into a read-only image was not refused");
    if (auto records = host::read_readable_records(module)) {
        for (const host::GaugeHeaderRecord& header : records->gauges) {
            (void)host::read_first_frame(module, header);
            auto summary = host::summarize_gauge(module, header);
            expect_clear_refusal(summary, "summary of " + header.gauge_name);
            if (!summary) fuzz::expect_told_addresses(module, summary.error().text());
        }
        for (const host::UnreadableGauge& gauge : records->unreadable)
            fuzz::expect_told_addresses(module, gauge.error.text());
    } else {
        fuzz::expect_told_addresses(module, records.error().text());
    }
    // Every rule runs whichever set is asked for (the others' findings are
    // dropped as they are made), so the one check with our own conventions
    // goes every way the checker goes.
    const host::ModuleCheck checked = host::check_module(module, {.own_conventions = true});
    for (const host::Violation& v : checked.violations) {
        const std::string text = v.text();
        fuzz::check(v.file == kFile && !v.message.empty() && !v.rule.empty(),
                    "a violation without file, message or rule: " + text);
        fuzz::expect_told_addresses(module, text);
    }
    for (const host::SkippedRules& s : checked.skipped)
        fuzz::expect_told_addresses(module, s.text());
}

// Every reader on the module as it loads; whether it loaded runnable.
bool read_as_loaded(std::span<const uint8_t> bytes) {
    auto module = host::load_module_bytes(bytes, kFile);
    expect_clear_refusal(module, "load");
    if (!module) return false;

    (void)module->export_names();
    expect_clear_refusal(module->export_address("Linkage"), "export Linkage");
    expect_clear_refusal(module->export_address("ImportTable"), "export ImportTable");
    expect_readings_agree(*module);
    for (uint32_t id : module->resource_ids(host::kResourceBitmap)) {
        expect_clear_refusal(host::read_bitmap_resource(*module, id),
                             "bitmap " + std::to_string(id));
    }
    expect_clear_refusal(host::read_version_info(*module), "version resource");
    if (module->runnable()) return true;
    read_without_running(*module);
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    if (!read_as_loaded(bytes)) return 0;
    // Mapped again once the first mapping is gone: an image without
    // relocations has only its preferred base to go to.
    auto read_only = host::load_module_bytes(bytes, kFile, {.read_only = true});
    if (!read_only)
        fuzz::fail("loads to run but not for reading only: " + read_only.error().text());
    fuzz::check(!read_only->runnable(), "a module loaded for reading only is runnable");
    read_without_running(*read_only);
    return 0;
}
