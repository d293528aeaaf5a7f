// The modules as ./build.sh left them in dist/, loaded by the substitute host
// for the artifact tests. Each test loads its own fresh copy, so that what
// one test writes into a module's records no other test sees.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/installed_mouse_rects.h"
#include "image/pe_image.h"
#include "records/gauge_records.h"

namespace artifacts {

inline std::string dist_path(const std::string& module) {
    return std::string(GAUGE_DIST_DIR) + "/" + module + ".gau";
}

// A freshly loaded module and everything Linkage leads to.
struct BuiltModule {
    host::LoadedModule image;
    host::ModuleRecords records;
};

// Loads dist/<module>.gau and reads its records; on failure the loader's or
// reader's message is recorded as a test failure and nothing is returned.
inline std::optional<BuiltModule> load_built(const std::string& module) {
    auto loaded = host::load_module(dist_path(module));
    if (!loaded) {
        ADD_FAILURE() << loaded.error().text();
        return std::nullopt;
    }
    auto records = host::read_module_records(*loaded);
    if (!records) {
        ADD_FAILURE() << records.error().text();
        return std::nullopt;
    }
    return BuiltModule{std::move(loaded).value(), std::move(records).value()};
}

// A gauge's MouseRect list as the host receives it: named by a layout-800
// header, handed over by a layout-610 gauge's install routine (run once
// under a recording host, its effects on the module undone).
inline std::vector<host::MouseRectRecord> gauge_mouse_rects(const BuiltModule& module,
                                                            const host::GaugeHeaderRecord& header) {
    auto rects = host::installed_mouse_rects(module.image, header);
    if (!rects) {
        ADD_FAILURE() << header.gauge_name << ": " << rects.error().text();
        return {};
    }
    return *rects;
}

// The little-endian word at an address of the loaded image.
inline uint32_t word_at(uint32_t address) {
    return *reinterpret_cast<const uint32_t*>(address);
}

inline const char* text_at(uint32_t address) {
    return reinterpret_cast<const char*>(address);
}

}  // namespace artifacts
