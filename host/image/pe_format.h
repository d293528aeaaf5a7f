// What the loader knows about the PE32 file format: the parsed headers and
// the numbers it checks them against.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

inline constexpr uint16_t kMachineI386 = 0x14C;
inline constexpr uint16_t kMachineAmd64 = 0x8664;
inline constexpr uint16_t kOptionalHeaderPe32 = 0x10B;
inline constexpr uint16_t kCharacteristicExecutable = 0x0002;
inline constexpr uint16_t kCharacteristicRelocsStripped = 0x0001;
inline constexpr uint16_t kCharacteristicDll = 0x2000;

enum DirectoryIndex : size_t {
    kExportDirectory = 0,
    kImportDirectory = 1,
    kResourceDirectory = 2,
    kRelocationDirectory = 5,
};
inline constexpr size_t kDirectoryCount = 16;

struct DataDirectory {
    uint32_t rva = 0;
    uint32_t size = 0;
};

struct Section {
    std::string name;
    uint32_t virtual_address = 0;
    uint32_t virtual_size = 0;
    uint32_t raw_offset = 0;
    uint32_t raw_size = 0;
    uint32_t characteristics = 0;
};

struct PeHeaders {
    uint16_t machine = 0;
    uint16_t characteristics = 0;
    uint32_t entry_rva = 0;  // 0 when the library has no entry point
    uint32_t image_base = 0;
    uint32_t image_size = 0;
    uint32_t headers_size = 0;
    uint32_t section_alignment = 0;
    uint32_t file_alignment = 0;
    std::array<DataDirectory, kDirectoryCount> directories{};
    std::vector<Section> sections;
};

// Resource types that the host reads.
inline constexpr uint32_t kResourceBitmap = 2;
inline constexpr uint32_t kResourceVersion = 16;

struct ResourceEntry {
    uint32_t type = 0;
    uint32_t id = 0;
    uint32_t language = 0;
    uint32_t rva = 0;
    uint32_t size = 0;
    uint32_t code_page = 0;
};

struct ExportEntry {
    std::string name;
    uint32_t rva = 0;
};

// A library the image imports from, as its import directory names it.
struct ImportedLibrary {
    std::string name;  // "KERNEL32.dll", as written
    // The functions by name, or "#N" by ordinal, in table order; empty when
    // the directory names none or its name table cannot be followed.
    std::vector<std::string> functions;
    bool operator==(const ImportedLibrary&) const = default;
};

}  // namespace host
