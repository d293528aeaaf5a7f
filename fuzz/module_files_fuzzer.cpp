// The loader and every reader of the host on arbitrary bytes, seeded with
// the built .gau files and the loader's fixture DLLs: nothing may fault or
// trip a sanitizer, and every refusal must be an error that names the file
// and says what is wrong. No module code is run: the bytes are untrusted.
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_check.h"
#include "image/pe_format.h"
#include "records/module_resources.h"

namespace {

const std::string kFile = "fuzzed.gau";

template <class T>
void expect_clear_refusal(const host::Result<T>& result, const std::string& step) {
    if (result) return;
    const host::Error& error = result.error();
    fuzz::check(error.file == kFile, step + ": the error names '" + error.file + "', not " + kFile +
                                         ": " + error.text());
    fuzz::check(!error.message.empty(), step + ": an error without a message");
    fuzz::check(error.text().starts_with(kFile + ": "),
                step + ": '" + error.text() + "' does not begin with the file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto module = host::load_module_bytes(std::span(data, size), kFile);
    expect_clear_refusal(module, "load");
    if (!module) return 0;

    (void)module->export_names();
    expect_clear_refusal(module->export_address("Linkage"), "export Linkage");
    expect_clear_refusal(module->export_address("ImportTable"), "export ImportTable");
    expect_clear_refusal(host::read_module_records(*module), "records");
    for (uint32_t id : module->resource_ids(host::kResourceBitmap)) {
        expect_clear_refusal(host::read_bitmap_resource(*module, id),
                             "bitmap " + std::to_string(id));
    }
    expect_clear_refusal(host::read_version_info(*module), "version resource");
    return 0;
}
