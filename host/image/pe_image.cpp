// The load pipeline and the loaded module's look-ups.
#include "image/pe_image.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/missing_path.h"
#include "core/stream_bytes.h"
#include "core/utf8_path.h"
#include "image/loaded_images.h"
#include "image/pe_loader_steps.h"
#include "platform/page_memory.h"

namespace host {

// Carries a DLL from its file to mapped pages and answers look-ups by adding RVAs to the mapped
// base. load_module reads the file and hands its bytes to load_module_bytes, which runs the loader
// steps in a fixed order and fills a module only once all have succeeded. That module then owns
// the pages, and a nonzero base_ marks the ownership: moving passes it on, and release() gives it
// up. Whether the import list is empty decides if the image is sealed and registered as read only,
// and release() asks the same question to undo the registration.
LoadedModule::LoadedModule(LoadedModule&& other) noexcept {
    *this = std::move(other);
}

LoadedModule& LoadedModule::operator=(LoadedModule&& other) noexcept {
    if (this != &other) {
        release();
        file_ = std::move(other.file_);
        base_ = std::exchange(other.base_, 0);
        read_only_ = other.read_only_;
        headers_ = std::move(other.headers_);
        imports_ = std::move(other.imports_);
        exports_ = std::move(other.exports_);
        resources_ = std::move(other.resources_);
        relocated_ = std::move(other.relocated_);
    }
    return *this;
}

LoadedModule::~LoadedModule() {
    release();
}

void LoadedModule::release() {
    if (base_) withdraw_loaded_image(base_);
    if (base_) unmap_pages(pointer_to<uint8_t>(base_), headers_.image_size);
    base_ = 0;
}

std::string LoadedModule::imported_library_names() const {
    std::string names;
    for (const ImportedLibrary& library : imports_)
        names += (names.empty() ? "" : ", ") + library.name;
    return names;
}

std::string LoadedModule::not_run_reason() const {
    if (runnable()) return "";
    return imports_.empty() ? "loaded for reading only" : "imports " + imported_library_names();
}

Status LoadedModule::require_runnable() const {
    if (runnable()) return {};
    const std::string why = imports_.empty() ? "" : "; this host provides no library";
    return Error::in(file_, "not run: " + not_run_reason() + why +
                                ", so the module is read for its records only");
}

uint32_t LoadedModule::entry_point() const {
    // An entry RVA of 0 must stay 0; adding the base would yield the address of the image's own
    // headers.
    return headers_.entry_rva ? base_ + headers_.entry_rva : 0;
}

std::vector<std::string> LoadedModule::export_names() const {
    std::vector<std::string> names;
    for (const ExportEntry& e : exports_) names.push_back(e.name);
    return names;
}

// A linear search in which the first match wins. read_exports has already checked that each RVA
// lies inside the image.
Result<uint32_t> LoadedModule::export_address(std::string_view name) const {
    for (const ExportEntry& e : exports_) {
        if (e.name == name) return base_ + e.rva;
    }
    return Error::in(file_, "no export named " + std::string(name));
}

Result<std::span<const uint8_t>> LoadedModule::find_resource(uint32_t type, uint32_t id,
                                                             uint32_t language) const {
    for (const ResourceEntry& r : resources_) {
        // The span points into the mapped pages, not at a copy. It outlives a move of the module
        // but not the release of the image.
        if (r.type == type && r.id == id && r.language == language)
            return std::span<const uint8_t>(pointer_to<const uint8_t>(base_ + r.rva), r.size);
    }
    return Error::in(file_, "no resource of type " + std::to_string(type) + ", id " +
                                std::to_string(id) + ", language " + std::to_string(language));
}

Result<std::span<const uint8_t>> LoadedModule::find_resource(uint32_t type, uint32_t id) const {
    for (const ResourceEntry& r : resources_) {
        if (r.type == type && r.id == id) return find_resource(type, id, r.language);
    }
    return Error::in(file_,
                     "no resource of type " + std::to_string(type) + ", id " + std::to_string(id));
}

std::vector<uint32_t> LoadedModule::resource_ids(uint32_t type) const {
    std::vector<uint32_t> ids;
    for (const ResourceEntry& r : resources_) {
        if (r.type == type) ids.push_back(r.id);
    }
    // One id may occur once per language. Sorting comes first because unique drops only
    // neighbours: 3, 1, 3 becomes 1, 3, 3 and then 1, 3.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

Result<LoadedModule> load_module_bytes(std::span<const uint8_t> bytes, std::string name,
                                       LoadOptions options) {
    ByteView file(bytes, name);
    auto headers = read_headers(file);
    if (!headers) return headers.error();
    // An image without relocations can only run at its preferred base.
    uint32_t map_at = options.map_at;
    if (!map_at && (headers->characteristics & kCharacteristicRelocsStripped))
        map_at = headers->image_base;
    auto image = map_sections(file, *headers, map_at);
    if (!image) return image.error();
    auto relocated = apply_relocations(*image, *headers, name);
    if (!relocated) return relocated.error();
    ByteView view = image_view(*image, name);
    auto imports = read_imports(view, *headers);
    if (!imports) return imports.error();
    auto exports = read_exports(view, *headers);
    if (!exports) return exports.error();
    auto resources = read_resources(view, *headers);
    if (!resources) return resources.error();
    const bool read_only = options.read_only || !imports->empty();
    if (read_only) {
        if (auto s = seal_for_reading(*image, name); !s) return s.error();
    }

    LoadedModule module;
    module.file_ = std::move(name);
    module.read_only_ = read_only;
    module.headers_ = std::move(*headers);
    module.imports_ = std::move(*imports);
    module.exports_ = std::move(*exports);
    module.resources_ = std::move(*resources);
    module.relocated_ = std::move(*relocated);
    module.base_ = address_of(image->release());
    enter_loaded_image(
        module.range(),
        module.runnable() ? std::nullopt : std::optional<Error>(module.require_runnable().error()));
    return module;
}

Result<LoadedModule> load_module(const std::string& path, LoadOptions options) {
    // A directory opens as a stream on Linux, and reading it throws.
    std::error_code error;
    const std::filesystem::path file = path_of(path);
    if (std::filesystem::is_directory(file, error))
        return Error::in(path, "is a directory, not a gauge module");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        const std::string missing = why_missing(path);
        return Error::in(path, "cannot open the file" + (missing.empty() ? "" : ": " + missing));
    }
    const std::vector<uint8_t> bytes = read_to_end(in);
    if (in.bad()) return Error::in(path, "cannot read the file");
    return load_module_bytes(bytes, path, options);
}

}  // namespace host
