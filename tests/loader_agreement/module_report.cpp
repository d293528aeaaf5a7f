// Prints what the substitute host finds in a module, in the same words as
// the Windows loader check prints what Windows finds: the two exports, the
// gauge names reached through Linkage, every bitmap and the version resource.
#include <cstdio>
#include <string>

#include "formats/dib_bitmap.h"
#include "formats/version_info.h"
#include "image/pe_image.h"
#include "records/gauge_records.h"
#include "records/module_resources.h"

namespace {

// Loads one module and prints its contents to stdout, one line per item, in the fixed order
// exports, gauges, bitmaps, version. Each reading step needs the loaded module, and the first one
// to fail sends its message through the helper to stderr and ends the run with status 1. Lines
// printed before that failure remain, so only status 0 means a complete report.
int fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: module_report MODULE.gau\n");
        // Wrong usage returns 2, which a caller can tell from the 1 of a module that could not be
        // reported.
        return 2;
    }
    auto module = host::load_module(argv[1]);
    if (!module) return fail(module.error().text());
    for (const char* symbol : {"Linkage", "ImportTable"}) {
        if (!module->export_address(symbol)) return fail(std::string(argv[1]) + ": no " + symbol);
        std::printf("export %s\n", symbol);
    }
    auto records = host::read_module_records(*module);
    if (!records) return fail(records.error().text());
    for (const host::GaugeHeaderRecord& gauge : records->gauges) {
        std::printf("gauge %s\n", gauge.gauge_name.c_str());
    }
    for (uint32_t id : module->resource_ids(host::kResourceBitmap)) {
        // One unreadable bitmap ends the whole report; it is not skipped.
        auto bitmap = host::read_bitmap_resource(*module, id);
        if (!bitmap) return fail(bitmap.error().text());
        std::printf("bitmap %u %dx%d %u-bit\n", id, bitmap->width(), bitmap->height(),
                    bitmap->bits_per_pixel());
    }
    auto version = host::read_version_info(*module);
    if (!version) return fail(version.error().text());
    const auto& f = version->file_version;
    const auto& p = version->product_version;
    std::printf("file version %u.%u.%u.%u\n", f[0], f[1], f[2], f[3]);
    std::printf("product version %u.%u.%u.%u\n", p[0], p[1], p[2], p[3]);
    for (const host::Translation& t : version->translations) {
        // The language is padded to four hex digits and the code page is decimal: 0x409 with 1200
        // prints "translation 0409 1200".
        std::printf("translation %04x %u\n", t.language, t.code_page);
    }
    for (const auto& [table, strings] : version->string_tables) {
        for (const auto& [name, value] : strings) {
            std::printf("string %s %s = %s\n", table.c_str(), name.c_str(), value.c_str());
        }
    }
    return 0;
}
