// A PE32 i386 DLL loaded into this 32-bit process the way Windows would load
// it: headers checked, sections mapped, base relocations applied, exports
// and resources indexed. Every pointer inside the image is a real address of
// this process.
//
// Imports are never resolved: nothing in this process can stand in for a
// Windows DLL. A module that imports nothing (ours are freestanding) is
// runnable. A module that imports anything, as other authors' modules do, is
// mapped for reading only: its image is made read only once relocated, no
// import is resolved, and every step that would run its code (the entry
// point, module_init, a service table, the drivers) refuses it with
// require_runnable()'s error, so its records can be read but none of its
// code runs. Bytes not to be trusted with the process are loaded that way
// whatever they import (LoadOptions::read_only).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "image/image_range.h"
#include "image/pe_format.h"

namespace host {

struct LoadOptions {
    // Map the image at this address (it must be free) instead of wherever
    // the system puts it; 0 lets the system choose, so that relocation is
    // exercised on every load. Two loads at two addresses must say the
    // same of the module, which the tests check with it.
    uint32_t map_at = 0;
    // Map the image for reading only even when it imports nothing, so that
    // none of its code can run: for bytes that are not to be trusted with
    // this process, as the fuzz targets have them.
    bool read_only = false;
};

class LoadedModule {
  public:
    LoadedModule(LoadedModule&& other) noexcept;
    LoadedModule& operator=(LoadedModule&& other) noexcept;
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;
    ~LoadedModule();

    const std::string& file() const { return file_; }
    uint32_t base() const { return base_; }
    uint32_t image_size() const { return headers_.image_size; }
    uint32_t preferred_base() const { return headers_.image_base; }
    // The same byte at the module's preferred base, as messages tell it
    // (image/image_range.h); an address outside the image as it is.
    uint32_t preferred_address(uint32_t address) const { return uint32_t(range().told(address)); }
    // Address of the entry point, 0 when the library has none.
    uint32_t entry_point() const;
    const PeHeaders& headers() const { return headers_; }
    const std::vector<Section>& sections() const { return headers_.sections; }
    ImageRange range() const {
        return {base_, headers_.image_size, file_, headers_.image_base, relocated_};
    }
    bool contains(uint64_t address, uint64_t length) const {
        return range().contains(address, length);
    }

    // The libraries it imports from, as its import directory names them.
    const std::vector<ImportedLibrary>& imports() const { return imports_; }
    // Whether its code may run: only when it imports no library and was not
    // loaded for reading only.
    bool runnable() const { return !read_only_; }
    // "KERNEL32.dll, USER32.dll"
    std::string imported_library_names() const;
    // Why its code does not run: "imports KERNEL32.dll, USER32.dll", or
    // "loaded for reading only"; empty for a runnable module.
    std::string not_run_reason() const;
    // What refuses to run a read-only module's code: "FILE: not run:
    // imports KERNEL32.dll, USER32.dll; ...". Succeeds for a runnable one.
    Status require_runnable() const;

    std::vector<std::string> export_names() const;
    Result<uint32_t> export_address(std::string_view name) const;

    // The resource's bytes inside the image.
    Result<std::span<const uint8_t>> find_resource(uint32_t type, uint32_t id,
                                                   uint32_t language) const;
    // The same, in whichever language comes first.
    Result<std::span<const uint8_t>> find_resource(uint32_t type, uint32_t id) const;
    // Numeric identifiers present for the type, ascending, each once.
    std::vector<uint32_t> resource_ids(uint32_t type) const;
    const std::vector<ResourceEntry>& resources() const { return resources_; }

  private:
    friend Result<LoadedModule> load_module_bytes(std::span<const uint8_t>, std::string,
                                                  LoadOptions);
    LoadedModule() = default;
    void release();

    std::string file_;
    uint32_t base_ = 0;
    bool read_only_ = false;
    PeHeaders headers_;
    std::vector<ImportedLibrary> imports_;
    std::vector<ExportEntry> exports_;
    std::vector<ResourceEntry> resources_;
    std::vector<uint32_t> relocated_;  // RVAs of the words relocated, ascending
};

Result<LoadedModule> load_module(const std::string& path, LoadOptions options = {});
// Loads from bytes already in memory; `name` stands for the file in messages.
Result<LoadedModule> load_module_bytes(std::span<const uint8_t> bytes, std::string name,
                                       LoadOptions options = {});

}  // namespace host
