// What every built module must satisfy for the simulator to load it and run
// its gauges, checked on each .gau in dist/ through the substitute host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "built_module.h"
#include "formats/dib_bitmap.h"
#include "formats/version_info.h"
#include "records/module_resources.h"
#include "runtime/entry_call.h"
#include "runtime/module_call.h"

namespace {

using artifacts::BuiltModule;
using artifacts::word_at;

constexpr uint32_t US_ENGLISH = 1033;
constexpr uint32_t SECTION_EXECUTE = 0x20000000;
constexpr uint32_t SECTION_WRITE = 0x80000000;
constexpr uint16_t FILE_IS_DLL = 0x2000;

struct ModuleFacts {
    const char* name;
    uint32_t link_version;
    size_t gauge_count;
    size_t linkage_list_words;  // the gauge list area, its null and padding included
    const char* file_description;
    std::array<uint16_t, 4> file_version;
};

const ModuleFacts kModules[] = {
    {"Sarvek_Instr", 0x900, 24, 32, "Flight Simulator 2004 Gauge", {1, 0, 0, 0}},
    {"Tavelin_Oil", 0, 1, 2, "Flight Simulator 98 gauge", {1, 0, 0, 1}},
    {"Tavelin_Airspeed_MPH", 0, 1, 2, "Flight Simulator 98 gauge", {1, 0, 0, 1}},
};

void PrintTo(const ModuleFacts& m, std::ostream* out) {
    *out << m.name;
}

std::vector<uint8_t> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b.at(at)) | uint32_t(b.at(at + 1)) << 8 | uint32_t(b.at(at + 2)) << 16 |
           uint32_t(b.at(at + 3)) << 24;
}

// Every element of a gauge, depth first.
void for_each_element(const std::vector<host::ElementRecord>& elements,
                      const std::function<void(const host::ElementRecord&)>& visit) {
    for (const host::ElementRecord& e : elements) {
        visit(e);
        for_each_element(e.children, visit);
    }
}

bool all_zero(const std::vector<uint8_t>& bytes, size_t from, size_t to) {
    return std::all_of(bytes.begin() + long(from), bytes.begin() + long(to),
                       [](uint8_t b) { return b == 0; });
}

class EveryModule : public ::testing::TestWithParam<ModuleFacts> {
  protected:
    void SetUp() override {
        module = artifacts::load_built(GetParam().name);
        ASSERT_TRUE(module);
    }

    std::optional<BuiltModule> module;
};

TEST_P(EveryModule, ExportsExactlyLinkageAndImportTableBothWritableData) {
    std::vector<std::string> names = module->image.export_names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ImportTable", "Linkage"}));
    for (const std::string& name : names) {
        const uint32_t address = *module->image.export_address(name);
        const host::Section* home = nullptr;
        for (const host::Section& s : module->image.sections()) {
            const uint32_t start = module->image.base() + s.virtual_address;
            if (address >= start && address < start + s.virtual_size) home = &s;
        }
        ASSERT_NE(home, nullptr) << name << " lies in no section";
        EXPECT_FALSE(home->characteristics & SECTION_EXECUTE) << name << " is in code";
        EXPECT_TRUE(home->characteristics & SECTION_WRITE) << name << " cannot be written";
    }
}

TEST_P(EveryModule, ImportsNothingAtAll) {
    const host::DataDirectory imports = module->image.headers().directories[host::kImportDirectory];
    EXPECT_EQ(imports.rva, 0u);
    EXPECT_EQ(imports.size, 0u);
}

TEST_P(EveryModule, IsADllWithAFixedBaseAndNoTimestamp) {
    const host::PeHeaders& headers = module->image.headers();
    EXPECT_TRUE(headers.characteristics & FILE_IS_DLL);
    EXPECT_EQ(headers.machine, 0x14c);
    EXPECT_EQ(module->image.preferred_base(), 0x10000000u);
    const std::vector<uint8_t> file = file_bytes(artifacts::dist_path(GetParam().name));
    const uint32_t pe = le32(file, 0x3C);
    EXPECT_EQ(le32(file, pe + 8), 0u) << "the file header carries a build time";
    EXPECT_NE(module->image.base(), module->image.preferred_base())
        << "loaded at its preferred base, so relocation went untested";
}

TEST_P(EveryModule, EntryPointReportsSuccessForEveryReasonOnAnyStack) {
    ASSERT_NE(module->image.entry_point(), 0u);
    for (host::StackSkew skew : {host::StackSkew::aligned, host::StackSkew::by4,
                                 host::StackSkew::by8, host::StackSkew::by12}) {
        for (uint32_t reason : {1u, 2u, 3u, 0u}) {  // attach process, threads, detach
            auto result = host::call_entry(module->image, reason, skew);
            ASSERT_TRUE(result) << result.error().text();
            EXPECT_EQ(*result, 1u) << "reason " << reason;
        }
    }
}

TEST_P(EveryModule, LinkageListsTheGaugesAndImportTableAwaitsTheHost) {
    const host::LinkageRecord& linkage = module->records.linkage;
    EXPECT_EQ(linkage.module_id, 0x13u);
    EXPECT_EQ(linkage.module_flags, 0u);
    EXPECT_EQ(linkage.module_version, 0u);
    EXPECT_EQ(linkage.link_version, GetParam().link_version);
    EXPECT_EQ(linkage.gauges.size(), GetParam().gauge_count);
    for (size_t i = linkage.gauges.size(); i < GetParam().linkage_list_words; ++i) {
        EXPECT_EQ(word_at(linkage.address + 24 + 4 * uint32_t(i)), 0u) << "list word " << i;
    }
    for (uint32_t function : {linkage.module_init, linkage.module_deinit}) {
        ASSERT_TRUE(module->image.contains(function, 1));
        for (host::StackSkew skew : {host::StackSkew::by4, host::StackSkew::by12}) {
            EXPECT_TRUE(host::call_word(function, {}, skew));
        }
    }
    const host::ImportTableRecord& imports = module->records.import_table;
    ASSERT_EQ(imports.entries.size(), 2u);
    EXPECT_EQ(imports.entries[0].entry_id, 15u);
    EXPECT_EQ(imports.entries[0].table, 0u);
    EXPECT_EQ(imports.entries[1].entry_id, 0u);
    EXPECT_EQ(imports.entries[1].table, 0u);
}

TEST_P(EveryModule, HeadersKeepTheirReservedWordsZero) {
    for (const host::GaugeHeaderRecord& h : module->records.gauges) {
        SCOPED_TRACE(h.gauge_name);
        const std::vector<uint8_t>& b = h.bytes;
        EXPECT_TRUE(all_zero(b, 40, 44));
        if (h.is_layout_800()) {
            ASSERT_EQ(b.size(), 304u);
            EXPECT_EQ(h.routines, (std::array<uint32_t, 7>{}));
            EXPECT_TRUE(all_zero(b, 48, 80));
            EXPECT_EQ(h.user_data, 0u);
            EXPECT_EQ(h.parameters, 0u);
            EXPECT_TRUE(all_zero(b, 96, 304));
        } else {
            ASSERT_EQ(h.header_version, 610u);
            ASSERT_EQ(b.size(), 88u);
            EXPECT_TRUE(all_zero(b, 48, 88));
            for (uint32_t routine : h.routines) EXPECT_TRUE(module->image.contains(routine, 1));
        }
    }
}

TEST_P(EveryModule, ElementsPointBackAtTheirGaugeAndLeaveHostFieldsZero) {
    for (const host::GaugeHeaderRecord& h : module->records.gauges) {
        SCOPED_TRACE(h.gauge_name);
        ASSERT_EQ(h.elements.size(), 1u) << "one top-level element";
        EXPECT_EQ(h.elements[0].element_kind, 0u) << "the first element is a bitmap";
        for_each_element(h.elements, [&](const host::ElementRecord& e) {
            SCOPED_TRACE("element at " + std::to_string(e.address));
            EXPECT_EQ(e.gauge, h.address);
            EXPECT_EQ(e.host_xy, host::Point{});
            EXPECT_EQ(e.host_link, 0u);
            EXPECT_TRUE(all_zero(e.bytes, 52, 60));
            if (e.is_needle()) {
                EXPECT_EQ(e.image_flags, 3u);
                EXPECT_EQ(e.needle_rate, 4);
                EXPECT_TRUE(e.children.empty());
                EXPECT_EQ(e.source.host_word_a, 0u);
                EXPECT_EQ(e.source.host_word_b, 0u);
                EXPECT_EQ(e.source.value, 0);
                EXPECT_EQ(e.source.host_value, 0);
                EXPECT_TRUE(all_zero(e.bytes, 92, 112));
                EXPECT_TRUE(all_zero(e.bytes, 124, 224));
                EXPECT_EQ(e.calibration_points.size(), e.calibration_count);
                for (const auto& p : e.calibration_points) EXPECT_EQ(p.host_f64, 0);
            } else {
                EXPECT_EQ(e.bytes.size(), h.is_layout_800() ? 96u : 80u);
                EXPECT_EQ(e.image_record, 0u);
                EXPECT_EQ(e.pivot, host::Point{});
                EXPECT_EQ(e.position, host::Point{});
                EXPECT_EQ(e.image_flags, h.is_layout_800() ? 3u : 1u);
                EXPECT_TRUE(all_zero(e.bytes, 64, e.bytes.size()));
            }
            if (e.failures != 0) {
                // One binding, then the end entry and one more zero entry.
                ASSERT_EQ(e.failure_bindings.size(), 1u);
                EXPECT_NE(word_at(e.failures), 0u);
                for (uint32_t at = 8; at < 24; at += 4) EXPECT_EQ(word_at(e.failures + at), 0u);
            }
        });
    }
}

TEST_P(EveryModule, MouseRectanglesNestAndOnlyChildrenAct) {
    for (const host::GaugeHeaderRecord& h : module->records.gauges) {
        SCOPED_TRACE(h.gauge_name);
        const std::vector<host::MouseRectRecord> rects = artifacts::gauge_mouse_rects(*module, h);
        ASSERT_FALSE(rects.empty());
        EXPECT_EQ(rects.front().rect_kind, 1u);
        EXPECT_EQ(rects.front().box, host::Box{}) << "the outermost region is the whole gauge";
        int depth = 0;
        for (size_t i = 0; i < rects.size(); ++i) {
            const host::MouseRectRecord& r = rects[i];
            SCOPED_TRACE("entry " + std::to_string(i + 1));
            EXPECT_EQ(r.rect_data, 0u);
            if (r.rect_kind == 1) ++depth;
            if (r.rect_kind == 3) --depth;
            EXPECT_GE(depth, 0);
            if (r.rect_kind == 2) {
                EXPECT_GE(depth, 1);
                EXPECT_EQ(r.cursor, 5);
                EXPECT_EQ(r.click_flags, 0x20000000u);
                EXPECT_NE(r.event_id == 0, r.click_fn == 0) << "an event or a function, not both";
                if (r.click_fn) EXPECT_TRUE(module->image.contains(r.click_fn, 1));
                continue;
            }
            EXPECT_EQ(r.cursor, -1);
            EXPECT_EQ(r.click_flags, 0u);
            EXPECT_EQ(r.event_id, 0u);
            EXPECT_EQ(r.click_fn, 0u);
            if (r.rect_kind != 1) {
                EXPECT_EQ(r.box, host::Box{});
                EXPECT_EQ(r.help_id, 0u);
            }
        }
        EXPECT_EQ(rects.back().rect_kind, 0u);
        EXPECT_EQ(depth, 0);
    }
}

TEST_P(EveryModule, EveryElementBitmapIsCarriedInUsEnglish) {
    for (const host::GaugeHeaderRecord& h : module->records.gauges) {
        for_each_element(h.elements, [&](const host::ElementRecord& e) {
            EXPECT_TRUE(
                module->image.find_resource(host::kResourceBitmap, e.resource_id, US_ENGLISH))
                << h.gauge_name << ": bitmap " << e.resource_id;
        });
    }
    for (const host::ResourceEntry& r : module->image.resources()) {
        if (r.type == host::kResourceBitmap || r.type == host::kResourceVersion)
            EXPECT_EQ(r.language, US_ENGLISH);
    }
}

TEST_P(EveryModule, BitmapsAreUncompressedBottomUpDibsWithFullPalettes) {
    const std::vector<uint32_t> ids = module->image.resource_ids(host::kResourceBitmap);
    ASSERT_FALSE(ids.empty());
    for (uint32_t id : ids) {
        SCOPED_TRACE("bitmap " + std::to_string(id));
        auto bitmap = host::read_bitmap_resource(module->image, id);
        ASSERT_TRUE(bitmap) << bitmap.error().text();
        EXPECT_EQ(bitmap->header_size(), 40u);
        EXPECT_EQ(bitmap->compression(), 0u);
        EXPECT_TRUE(bitmap->bottom_up());
        if (bitmap->bits_per_pixel() == 24) {
            EXPECT_TRUE(bitmap->palette().empty());
            continue;
        }
        ASSERT_EQ(bitmap->bits_per_pixel(), 8u);
        ASSERT_EQ(bitmap->palette().size(), 256u);
        EXPECT_EQ(bitmap->palette()[0], (host::Rgb{0, 0, 0})) << "entry 0 is the undrawn black";
        for (size_t i = 1; i < 256; ++i) {
            EXPECT_NE(bitmap->palette()[i], (host::Rgb{0, 0, 0})) << "second black at " << i;
        }
    }
}

TEST_P(EveryModule, VersionResourceIsUsEnglishUnicode) {
    auto version = host::read_version_info(module->image);
    ASSERT_TRUE(version) << version.error().text();
    EXPECT_EQ(version->file_version, GetParam().file_version);
    EXPECT_EQ(version->product_version, GetParam().file_version);
    EXPECT_EQ(version->translations, (std::vector<host::Translation>{{0x0409, 1200}}));
    ASSERT_EQ(version->string_tables.size(), 1u);
    ASSERT_TRUE(version->string_tables.count("040904b0"));
    EXPECT_EQ(version->string_tables.at("040904b0").at("FileDescription"),
              GetParam().file_description);
}

INSTANTIATE_TEST_SUITE_P(Dist, EveryModule, ::testing::ValuesIn(kModules),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
