// Step 4: the libraries the image imports from. Nothing in this process can
// stand in for a Windows DLL, so no import is ever resolved: the names are
// recorded, and a module that imports anything is kept for reading only
// (pe_image.h). Our own modules import nothing.
//
// Every count here comes from the file, so each walk is bounded: the
// descriptors by the directory's size and kMaxLibraries, each library's
// name table by kMaxFunctions in all, each name by kMaxNameBytes.
#include "image/pe_loader_steps.h"

namespace host {
namespace {

constexpr uint32_t kDescriptorSize = 20;
constexpr uint32_t kNameTableField = 0;      // OriginalFirstThunk
constexpr uint32_t kNameField = 12;          // the library's name
constexpr uint32_t kAddressTableField = 16;  // FirstThunk, the same names until bound
constexpr uint32_t kByOrdinal = 0x80000000;
constexpr uint32_t kHintSize = 2;
constexpr size_t kMaxLibraries = 256;
constexpr size_t kMaxFunctions = 16384;  // over all libraries
constexpr uint64_t kMaxNameBytes = 512;  // with its NUL

// The function names of one library, as far as its name table can be
// followed; they only inform, so a table that leads astray ends the list.
void read_function_names(const ByteView& image, uint32_t table, size_t& budget,
                         std::vector<std::string>& names) {
    for (uint64_t slot = table; budget > 0 && image.contains(slot, 4); slot += 4, --budget) {
        const uint32_t entry = image.u32(slot);
        if (entry == 0) return;
        if (entry & kByOrdinal) {
            names.push_back("#" + std::to_string(entry & 0xFFFF));
            continue;
        }
        auto name = image.c_string(uint64_t(entry) + kHintSize, "imported name", kMaxNameBytes);
        if (!name) return;
        names.push_back(std::move(*name));
    }
}

}  // namespace

Result<std::vector<ImportedLibrary>> read_imports(const ByteView& image, const PeHeaders& headers) {
    const DataDirectory& directory = headers.directories[kImportDirectory];
    std::vector<ImportedLibrary> libraries;
    if (directory.rva == 0 && directory.size == 0) return libraries;
    if (auto s = image.require(directory.rva, directory.size, "import directory"); !s)
        return s.error();
    size_t budget = kMaxFunctions;
    const uint64_t end = uint64_t(directory.rva) + directory.size;
    for (uint64_t d = directory.rva; d + kDescriptorSize <= end; d += kDescriptorSize) {
        const uint32_t name_rva = image.u32(d + kNameField);
        if (name_rva == 0) break;  // the all-zero descriptor ends the table
        if (libraries.size() == kMaxLibraries)
            return image.error("import directory names more than " + std::to_string(kMaxLibraries) +
                               " libraries");
        auto name = image.c_string(name_rva, "imported library name", kMaxNameBytes);
        if (!name) return name.error();
        ImportedLibrary library{std::move(*name), {}};
        const uint32_t table = image.u32(d + kNameTableField);
        read_function_names(image, table ? table : image.u32(d + kAddressTableField), budget,
                            library.functions);
        libraries.push_back(std::move(library));
    }
    return libraries;
}

}  // namespace host
