// Step 5: the named exports, from the export directory's three parallel
// arrays (names, their ordinals, the functions' RVAs).
#include "pe_loader_steps.h"

namespace host {
namespace {

// The last field read below starts at 36 and is 4 bytes long, so a single check of this size
// covers all five reads.
constexpr uint32_t kExportDirectorySize = 40;

}  // namespace

// RVAs are used directly as offsets into image, so it must be laid out as loaded in memory, not as
// in the file. Entries come back in the order of the name table, and one bad entry fails the whole
// read.
Result<std::vector<ExportEntry>> read_exports(const ByteView& image, const PeHeaders& headers) {
    const DataDirectory& directory = headers.directories[kExportDirectory];
    std::vector<ExportEntry> exports;
    // An image without an export directory is valid and simply exports nothing.
    if (directory.rva == 0 && directory.size == 0) return exports;
    if (auto s = image.require(directory.rva, kExportDirectorySize, "export directory"); !s)
        return Error{s.error()};
    uint64_t at = directory.rva;
    uint32_t function_count = image.u32(at + 20);
    uint32_t name_count = image.u32(at + 24);
    uint32_t functions = image.u32(at + 28);
    uint32_t names = image.u32(at + 32);
    uint32_t ordinals = image.u32(at + 36);
    // The product is taken in 64 bits: in 32 bits a count of 0x40000000 times 4 would wrap to 0
    // and pass the check.
    if (auto s = image.require(functions, uint64_t(function_count) * 4, "export address table"); !s)
        return Error{s.error()};
    if (auto s = image.require(names, uint64_t(name_count) * 4, "export name table"); !s)
        return Error{s.error()};
    if (auto s = image.require(ordinals, uint64_t(name_count) * 2, "export ordinal table"); !s)
        return Error{s.error()};
    for (uint32_t i = 0; i < name_count; ++i) {
        auto name = image.c_string(image.u32(names + uint64_t(i) * 4), "export name");
        if (!name) return Error{name.error()};
        // This value indexes the address table directly; the directory's ordinal base is not
        // subtracted.
        uint16_t ordinal = image.u16(ordinals + uint64_t(i) * 2);
        if (ordinal >= function_count)
            return image.error("export " + *name + " has ordinal index " + std::to_string(ordinal) +
                               " beyond the " + std::to_string(function_count) +
                               " exported addresses");
        uint32_t rva = image.u32(functions + uint64_t(ordinal) * 4);
        // An address inside the export directory itself points to the text naming another DLL's
        // function, not to code.
        if (rva >= directory.rva && uint64_t(rva) < uint64_t(directory.rva) + directory.size)
            return image.error("export " + *name + " is forwarded to another DLL");
        if (auto s = image.require(rva, 1, "export " + *name); !s) return Error{s.error()};
        exports.push_back({std::move(*name), rva});
    }
    return exports;
}

}  // namespace host
