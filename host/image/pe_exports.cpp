// Step 5: the named exports, from the export directory's three parallel
// arrays (names, their ordinals, the functions' RVAs).
//
// Every name pointer may lead to one long string, which would be read once
// per name. So a name is read no further than kMaxNameBytes, and no two
// names may share bytes: all names together are then no longer than the
// image, and reading them costs no more than reading the image once.
#include <algorithm>
#include <map>

#include "image/pe_loader_steps.h"

namespace host {
namespace {

constexpr uint32_t kExportDirectorySize = 40;
constexpr uint64_t kMaxNameBytes = 4096;  // with its NUL; far longer than any symbol

// The NUL-terminated name at `rva`, searched for its end no further than
// kMaxNameBytes.
Result<std::string> read_name(const ByteView& image, uint32_t rva) {
    uint64_t room = rva < image.size() ? image.size() - rva : 0;
    auto text = image.slice(rva, std::min(room, kMaxNameBytes));
    auto end = std::find(text.begin(), text.end(), uint8_t(0));
    if (end != text.end()) return std::string(text.begin(), end);
    if (text.size() == kMaxNameBytes)
        return image.error("export name at rva " + hex(rva) + " has no end within " +
                           std::to_string(kMaxNameBytes) + " bytes");
    return image.c_string(rva, "export name");  // says which end of the image it ran into
}

}  // namespace

Result<std::vector<ExportEntry>> read_exports(const ByteView& image, const PeHeaders& headers) {
    const DataDirectory& directory = headers.directories[kExportDirectory];
    std::vector<ExportEntry> exports;
    if (directory.rva == 0 && directory.size == 0) return exports;
    if (auto s = image.require(directory.rva, kExportDirectorySize, "export directory"); !s)
        return s.error();
    uint64_t at = directory.rva;
    uint32_t function_count = image.u32(at + 20);
    uint32_t name_count = image.u32(at + 24);
    uint32_t functions = image.u32(at + 28);
    uint32_t names = image.u32(at + 32);
    uint32_t ordinals = image.u32(at + 36);
    if (auto s = image.require(functions, uint64_t(function_count) * 4, "export address table"); !s)
        return s.error();
    if (auto s = image.require(names, uint64_t(name_count) * 4, "export name table"); !s)
        return s.error();
    if (auto s = image.require(ordinals, uint64_t(name_count) * 2, "export ordinal table"); !s)
        return s.error();
    // Names that share bytes end at the same NUL, so each name's end is
    // kept with the first name that reached it.
    std::map<uint64_t, uint32_t> name_ending_at;
    for (uint32_t i = 0; i < name_count; ++i) {
        uint32_t name_rva = image.u32(names + uint64_t(i) * 4);
        auto name = read_name(image, name_rva);
        if (!name) return name.error();
        auto [first, fresh] = name_ending_at.emplace(name_rva + uint64_t(name->size()), name_rva);
        if (!fresh)
            return image.error("export name at rva " + hex(name_rva) +
                               " overlaps the export name at rva " + hex(first->second));
        uint16_t ordinal = image.u16(ordinals + uint64_t(i) * 2);
        if (ordinal >= function_count)
            return image.error("export " + *name + " has ordinal index " + std::to_string(ordinal) +
                               " beyond the " + std::to_string(function_count) +
                               " exported addresses");
        uint32_t rva = image.u32(functions + uint64_t(ordinal) * 4);
        if (rva >= directory.rva && uint64_t(rva) < uint64_t(directory.rva) + directory.size)
            return image.error("export " + *name + " is forwarded to another DLL");
        if (auto s = image.require(rva, 1, "export " + *name); !s) return s.error();
        exports.push_back({std::move(*name), rva});
    }
    return exports;
}

}  // namespace host
