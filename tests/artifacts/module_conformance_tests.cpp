// What every built module must satisfy for the simulator to load it and run
// its gauges, checked on each .gau in dist/ through the substitute host. The
// rules any host relies on are host/check's, applied here once; the tests
// below add what is particular to these modules and how they were built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "built_module.h"
#include "check/module_check.h"
#include "formats/version_info.h"
#include "records/module_resources.h"
#include "runtime/entry_call.h"
#include "runtime/module_call.h"

namespace {

using artifacts::BuiltModule;
using artifacts::word_at;

// 1033 is 0x0409, the same language that the version resource test expects in the translation pair
// and in the first half of the key "040904b0".
constexpr uint32_t US_ENGLISH = 1033;
// The bit of the PE file header's characteristics that marks the image as a DLL. Other bits may be
// set beside it, so it is tested with a mask and not by equality.
constexpr uint16_t FILE_IS_DLL = 0x2000;

struct ModuleFacts {
    const char* name;
    uint32_t link_version;
    size_t gauge_count;
    // Sarvek_Instr lists 24 gauges in an area of 32 words, so words 24 to 31 must be 0. A module
    // with one gauge has 2 words, the second being the null that ends the list.
    size_t linkage_list_words;  // the gauge list area, its null and padding included
    const char* file_description;
    std::array<uint16_t, 4> file_version;
};

const ModuleFacts kModules[] = {
    {"Sarvek_Instr", 0x900, 24, 32, "Flight Simulator 2004 Gauge", {1, 0, 0, 0}},
    {"Tavelin_Oil", 0, 1, 2, "Flight Simulator 98 gauge", {1, 0, 0, 1}},
    {"Tavelin_Airspeed_MPH", 0, 1, 2, "Flight Simulator 98 gauge", {1, 0, 0, 1}},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the module's name for a
// failing parameter instead of the struct's raw bytes. It has to stay in the namespace of
// ModuleFacts.
void PrintTo(const ModuleFacts& m, std::ostream* out) {
    *out << m.name;
}

// A file that cannot be opened gives an empty vector, which le32 then turns into an exception, and
// so into a failed test, at its first read.
std::vector<uint8_t> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Each byte is widened to uint32_t before its shift, so that a top byte of 0x80 or more does not
// shift into the sign bit of an int. The checked at() throws when a damaged offset points past the
// end.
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

class EveryModule : public ::testing::TestWithParam<ModuleFacts> {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, which is why the tests below
    // use module without asking whether it loaded.
    void SetUp() override {
        module = artifacts::load_built(GetParam().name);
        ASSERT_TRUE(module);
    }

    std::optional<BuiltModule> module;
};

// What a host relies on, and the conventions our modules keep besides.
TEST_P(EveryModule, BreaksNoRuleAHostReliesOnNorOurConventions) {
    const host::ModuleCheck checked = host::check_module(module->image, {.own_conventions = true});
    // The violations are joined into one string, so that a single failure shows every broken rule
    // with its text instead of the first one alone.
    std::string broken;
    for (const host::Violation& v : checked.violations) broken += v.text() + "\n";
    EXPECT_EQ(broken, "");
    EXPECT_TRUE(checked.skipped.empty()) << "every rule applies to a module of ours";
    EXPECT_TRUE(module->image.runnable()) << module->image.imported_library_names();
}

TEST_P(EveryModule, IsADllWithAFixedBaseAndNoTimestamp) {
    const host::PeHeaders& headers = module->image.headers();
    EXPECT_TRUE(headers.characteristics & FILE_IS_DLL);
    EXPECT_EQ(headers.machine, 0x14c);
    EXPECT_EQ(module->image.preferred_base(), 0x10000000u);
    const std::vector<uint8_t> file = file_bytes(artifacts::dist_path(GetParam().name));
    // The word at 0x3C of a PE file gives the offset of its "PE" signature. The build time stands
    // 8 bytes further on, after the 4-byte signature, the 2-byte machine and the 2-byte section
    // count. It is read from the file on disk, not from the loaded image.
    const uint32_t pe = le32(file, 0x3C);
    EXPECT_EQ(le32(file, pe + 8), 0u) << "the file header carries a build time";
    EXPECT_NE(module->image.base(), module->image.preferred_base())
        << "loaded at its preferred base, so relocation went untested";
}

TEST_P(EveryModule, EntryPointReportsSuccessForEveryReasonOnAnyStack) {
    // A DLL may have no entry point, which its header shows as 0. That stops the test here, before
    // there is an address to call.
    ASSERT_NE(module->image.entry_point(), 0u);
    // The process-attach call for the next skew follows the process-detach call of the one before,
    // so the entry point must also report success when it is attached again.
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
    EXPECT_EQ(linkage.module_flags, 0u);
    EXPECT_EQ(linkage.module_version, 0u);
    EXPECT_EQ(linkage.link_version, GetParam().link_version);
    EXPECT_EQ(linkage.gauges.size(), GetParam().gauge_count);
    // The list begins 24 bytes into the Linkage record. For Sarvek_Instr the loop reads the words
    // at offsets 120 to 148, which are numbers 24 to 31; for the other two modules it reads word 1
    // at offset 28.
    for (size_t i = linkage.gauges.size(); i < GetParam().linkage_list_words; ++i) {
        EXPECT_EQ(word_at(linkage.address + 24 + 4 * uint32_t(i)), 0u) << "list word " << i;
    }
    for (uint32_t function : {linkage.module_init, linkage.module_deinit}) {
        for (host::StackSkew skew : {host::StackSkew::by4, host::StackSkew::by12}) {
            EXPECT_TRUE(host::call_word(function, {}, skew));
        }
    }
    const host::ImportTableRecord& imports = module->records.import_table;
    // A fatal check, because the lines after it index both entries, and indexing past the end of a
    // vector is undefined.
    ASSERT_EQ(imports.entries.size(), 2u);
    EXPECT_EQ(imports.entries[0].entry_id, 15u);
    EXPECT_EQ(imports.entries[1].table, 0u);
}

TEST_P(EveryModule, ElementTreesHoldOneBackgroundAndLeafNeedles) {
    for (const host::GaugeHeaderRecord& h : module->records.gauges) {
        SCOPED_TRACE(h.gauge_name);
        ASSERT_EQ(h.elements.size(), 1u) << "one top-level element";
        // The walk reaches the top element and its descendants. An assertion that fails in this
        // function leaves the visit of that one element, and the walk goes on with the next.
        for_each_element(h.elements, [&](const host::ElementRecord& e) {
            SCOPED_TRACE("element at " + std::to_string(e.address));
            if (e.is_needle()) {
                EXPECT_EQ(e.image_flags, 3u);
                EXPECT_EQ(e.needle_rate, 4);
                EXPECT_TRUE(e.children.empty());
            } else {
                // The expected size and flags follow from the gauge header's layout, not from the
                // element: 96 bytes and flags 3 in the 800 layout, 80 bytes and flags 1 otherwise.
                EXPECT_EQ(e.bytes.size(), h.is_layout_800() ? 96u : 80u);
                EXPECT_EQ(e.pivot, host::Point{});
                EXPECT_EQ(e.position, host::Point{});
                EXPECT_EQ(e.image_flags, h.is_layout_800() ? 3u : 1u);
            }
            if (e.failures != 0) {
                // One binding, then the end entry and one more zero entry.
                ASSERT_EQ(e.failure_bindings.size(), 1u);
                // The binding fills bytes 0 to 7. The words at 8, 12, 16 and 20 are the two zero
                // entries after it.
                for (uint32_t at = 8; at < 24; at += 4) EXPECT_EQ(word_at(e.failures + at), 0u);
            }
        });
    }
}

TEST_P(EveryModule, BitmapsAndVersionAreCarriedInUsEnglish) {
    // Without this check a module that carried no bitmaps would pass the loop below with nothing
    // examined.
    ASSERT_FALSE(module->image.resource_ids(host::kResourceBitmap).empty());
    for (const host::ResourceEntry& r : module->image.resources()) {
        if (r.type == host::kResourceBitmap || r.type == host::kResourceVersion)
            EXPECT_EQ(r.language, US_ENGLISH);
    }
}

TEST_P(EveryModule, VersionResourceIsUsEnglishUnicode) {
    auto version = host::read_version_info(module->image);
    ASSERT_TRUE(version) << version.error().text();
    EXPECT_EQ(version->file_version, GetParam().file_version);
    EXPECT_EQ(version->product_version, GetParam().file_version);
    // 1200 is 0x04B0, the code page number of UTF-16. Language and code page written as
    // hexadecimal digits form the string table's key, so this pair and "040904b0" have to change
    // together.
    EXPECT_EQ(version->translations, (std::vector<host::Translation>{{0x0409, 1200}}));
    ASSERT_EQ(version->string_tables.size(), 1u);
    // Fatal, since at() on a map throws for a key that is missing.
    ASSERT_TRUE(version->string_tables.count("040904b0"));
    EXPECT_EQ(version->string_tables.at("040904b0").at("FileDescription"),
              GetParam().file_description);
}

// The module's name becomes the last part of the test's name. GoogleTest requires these names to
// be unique and to consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Dist, EveryModule, ::testing::ValuesIn(kModules),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
