// The modules as ./build.sh left them in dist/, loaded by the substitute host
// for the artifact tests. Each test loads its own fresh copy, so that what
// one test writes into a module's records no other test sees.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "image/pe_image.h"
#include "records/gauge_records.h"
#include "runtime/classic_driver.h"
#include "runtime/recording_host.h"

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

// A gauge's MouseRect list. A layout-800 header names it; a layout-610 gauge
// hands it to the host only when installed, so install the gauge once with a
// recording host and read the list that install_mouse_rects received. The
// module is left as it was: its old service table back in ImportTable and
// the background's image_record empty again, so that nothing in it points
// at the recording host once that is gone.
inline std::vector<host::MouseRectRecord> gauge_mouse_rects(const BuiltModule& module,
                                                            const host::GaugeHeaderRecord& header) {
    if (header.is_layout_800()) return header.mouse_rects;
    std::vector<host::MouseRectRecord> rects;
    host::RecordingHost recorder(&module.image);
    auto previous_table = recorder.install(module.image);
    EXPECT_TRUE(previous_table) << previous_table.error().text();
    EXPECT_TRUE(host::ClassicGauge(header).install(0));
    for (const host::ServiceCall& call : recorder.calls()) {
        if (call.slot != host::ServiceSlot::install_mouse_rects) continue;
        auto read = host::read_mouse_rects(module.image.range(), call.arguments.at(0));
        EXPECT_TRUE(read) << read.error().text();
        if (read) rects = *read;
    }
    if (previous_table) EXPECT_TRUE(host::install_service_table(module.image, *previous_table));
    const uint32_t background = header.elements.at(0).address;
    host::write_word(background + host::layout::static_image::image_record, 0);
    if (rects.empty()) ADD_FAILURE() << header.gauge_name << ": install handed no rectangles";
    return rects;
}

// The little-endian word at an address of the loaded image.
inline uint32_t word_at(uint32_t address) {
    return *reinterpret_cast<const uint32_t*>(address);
}

inline const char* text_at(uint32_t address) {
    return reinterpret_cast<const char*>(address);
}

}  // namespace artifacts
