// Step 4: a gauge module must import nothing, since nothing in this process
// could stand in for a Windows DLL. A non-empty import directory is refused
// with the names of the DLLs it asks for.
#include "image/pe_loader_steps.h"

namespace host {
namespace {

constexpr uint32_t kImportDescriptorSize = 20;
constexpr uint32_t kImportNameField = 12;

}  // namespace

Status refuse_imports(const ByteView& image, const PeHeaders& headers) {
    const DataDirectory& directory = headers.directories[kImportDirectory];
    if (directory.rva == 0 && directory.size == 0) return {};
    if (auto s = image.require(directory.rva, directory.size, "import directory"); !s) return s;
    std::string names;
    uint64_t end = uint64_t(directory.rva) + directory.size;
    for (uint64_t d = directory.rva; d + kImportDescriptorSize <= end; d += kImportDescriptorSize) {
        uint32_t name_rva = image.u32(d + kImportNameField);
        if (name_rva == 0) break;  // the all-zero descriptor ends the table
        auto name = image.c_string(name_rva, "import name");
        names += (names.empty() ? "" : ", ") + (name ? *name : "(unreadable name)");
    }
    if (names.empty()) return {};
    return image.error("imports present: " + names);
}

}  // namespace host
