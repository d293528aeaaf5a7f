// panelhost inspect --json, read back: every field it reports must be the
// word at its record's address plus its offset, in the loaded image and in
// the file, and the records it describes must be those the host's reader
// finds.
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>

#include "check/image_places.h"
#include "module_copies.h"
#include "run_tool.h"
#include "runtime/installed_mouse_rects.h"

namespace {

using nlohmann::json;
using tool_tests::ModuleOnDisk;
using tool_tests::run_panelhost;

// Runs panelhost inspect on a module and holds the JSON it prints against two other readings of
// the same module: the bytes of the loaded image and file, and the records in ModuleOnDisk. SetUp
// does the loading, the run and the parsing before each parameterised test. The JSON gives
// addresses at the preferred base, so the checks convert between that and the loaded base before
// they read memory or compare. One test walks the document for records and compares fields by
// type; the other goes through gauges, elements and mouse rects in step with the host's records.
// The two tests at the end use the oil module alone.
class InspectJson : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        module.emplace(ModuleOnDisk::load(GetParam()));
        auto run = run_panelhost({"inspect", tool_tests::dist_file(GetParam()), "--json"});
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // document that was not parsed.
        ASSERT_EQ(run.status, 0) << run.err;
        document = json::parse(run.out);
    }

    // The loaded address of an address the tool printed.
    uint32_t loaded(const json& printed) const {
        // With a preferred base of 0x10000000 and a loaded base of 0x4a000000, a printed
        // 0x10001234 becomes 0x4a001234. The unsigned arithmetic wraps, so a loaded base below the
        // preferred one works too.
        return printed.get<uint32_t>() - module->image.preferred_base() + module->image.base();
    }
    uint32_t word_at(uint32_t address) const {
        uint32_t word;
        // Reads this process's own memory, so the address must already have been through loaded()
        // and the module must still be mapped. The copy asks for no alignment.
        std::memcpy(&word, reinterpret_cast<const void*>(uintptr_t(address)), 4);
        return word;
    }
    double f64_at(uint32_t address) const {
        double value;
        std::memcpy(&value, reinterpret_cast<const void*>(uintptr_t(address)), 8);
        return value;
    }

    // Every field of a record against the bytes at its offset.
    void expect_fields_match_bytes(const json& record) {
        const uint32_t base = loaded(record["address"]);
        const json& file_offset = record["file_offset"];
        for (const auto& [name, f] : record["fields"].items()) {
            SCOPED_TRACE(record["record"].get<std::string>() + " field " + name);
            const uint32_t at = base + f["offset"].get<uint32_t>();
            const std::string type = f["type"];
            const json& v = f["value"];
            // Counted before the type is looked at, so the total includes fields of types that no
            // branch below compares.
            ++fields_seen;
            if (type == "word" || type == "int") {
                // Going through int64_t lets signed and unsigned printing meet in one word: -1 and
                // 4294967295 both become 0xFFFFFFFF.
                EXPECT_EQ(uint32_t(v.get<int64_t>()), word_at(at));
                // A record with a null file offset is compared with the loaded image only.
                if (!file_offset.is_null()) {
                    EXPECT_EQ(tool_tests::word_in(module->bytes, file_offset.get<uint32_t>() +
                                                                     f["offset"].get<uint32_t>()),
                              uint32_t(v.get<int64_t>()));
                }
            } else if (type == "address" || type == "function" ||
                       (type == "list" && v.is_number())) {
                // The word in memory is a pointer at the loaded base, so it is taken back to the
                // preferred base first. A list counts as an address only when it is printed as a
                // number; one printed as an array is left to visit_records.
                EXPECT_EQ(v.get<uint32_t>(), module->image.preferred_address(word_at(at)));
            } else if (type == "f64") {
                // Exact equality on purpose: the printed decimal must parse back to the very same
                // double.
                EXPECT_EQ(v.get<double>(), f64_at(at));
            } else if (type == "point") {
                EXPECT_EQ(v["x"].get<int32_t>(), int32_t(word_at(at)));
                EXPECT_EQ(v["y"].get<int32_t>(), int32_t(word_at(at + 4)));
            } else if (type == "box") {
                // A box is four words, with x in the first and height in the fourth, 12 bytes on.
                EXPECT_EQ(v["x"].get<int32_t>(), int32_t(word_at(at)));
                EXPECT_EQ(v["height"].get<int32_t>(), int32_t(word_at(at + 12)));
            }
        }
    }

    void visit_records(const json& node) {
        if (node.is_object()) {
            if (node.contains("record") && node.contains("fields")) expect_fields_match_bytes(node);
            // Goes on below a record that has just been checked, because records can hold further
            // records in their fields and children.
            for (const auto& [key, child] : node.items()) visit_records(child);
        } else if (node.is_array()) {
            for (const json& child : node) visit_records(child);
        }
    }

    void expect_elements(const json& described, const std::vector<host::ElementRecord>& read) {
        // Returns from this call only, which keeps the indexes below in range; the caller carries
        // on with its next element or gauge.
        ASSERT_EQ(described.size(), read.size());
        for (size_t i = 0; i < read.size(); ++i) {
            const json& d = described[i];
            const host::ElementRecord& e = read[i];
            EXPECT_EQ(loaded(d["address"]), e.address);
            EXPECT_EQ(d["fields"]["resource_id"]["value"], e.resource_id);
            EXPECT_EQ(d["fields"]["gauge"]["value"], module->image.preferred_address(e.gauge));
            if (e.is_needle()) {
                ASSERT_EQ(d["calibration_points"].size(), e.calibration_points.size());
                for (size_t p = 0; p < e.calibration_points.size(); ++p) {
                    EXPECT_EQ(d["calibration_points"][p]["x"], e.calibration_points[p].x);
                    EXPECT_EQ(d["calibration_points"][p]["value"], e.calibration_points[p].value);
                }
                EXPECT_EQ(d["fields"]["source.token"]["value"], e.source.token);
            }
            // The key has to be printed even without a list, as null, because reading an absent
            // key through a const json is undefined.
            EXPECT_EQ(d["failure_list"].is_null(), e.failures == 0);
            if (e.failures) {
                EXPECT_EQ(d["failure_list"]["bindings"].size(), e.failure_bindings.size());
            }
            // Ends at elements without children, where both sizes are 0.
            expect_elements(d["children"], e.children);
        }
    }

    std::optional<ModuleOnDisk> module;
    json document;
    int fields_seen = 0;
};

TEST_P(InspectJson, EveryFieldIsTheWordAtItsOffset) {
    visit_records(document);
    // Without a lower bound, a walk that found no records would pass with nothing compared.
    EXPECT_GT(fields_seen, 40);
}

TEST_P(InspectJson, DescribesTheRecordsTheHostReads) {
    const host::ModuleRecords& records = module->records;
    EXPECT_EQ(loaded(document["linkage"]["address"]), records.linkage.address);
    // Linkage's own list and the top-level gauges array are separate parts of the output; both
    // must follow the order of the host's records.
    const json& listed = document["linkage"]["fields"]["gauges"]["value"];
    ASSERT_EQ(listed.size(), records.linkage.gauges.size());
    ASSERT_EQ(document["gauges"].size(), records.gauges.size());
    for (size_t i = 0; i < records.gauges.size(); ++i) {
        const host::GaugeHeaderRecord& h = records.gauges[i];
        const json& g = document["gauges"][i];
        SCOPED_TRACE(h.gauge_name);
        EXPECT_EQ(loaded(listed[i]["address"]), h.address);
        EXPECT_EQ(g["name"], h.gauge_name);
        EXPECT_EQ(g["layout"], h.header_version);
        EXPECT_EQ(loaded(g["header"]["address"]), h.address);
        expect_elements(g["elements"], h.elements);
        auto rects = host::installed_mouse_rects(module->image, h);
        ASSERT_TRUE(rects) << rects.error().text();
        const json& entries = g["mouse_rects"]["entries"];
        ASSERT_EQ(entries.size(), rects->size());
        for (size_t r = 0; r < rects->size(); ++r) {
            EXPECT_EQ(loaded(entries[r]["address"]), (*rects)[r].address);
            EXPECT_EQ(entries[r]["fields"]["help_id"]["value"], (*rects)[r].help_id);
        }
        // The nesting must be back at depth 0 by the end of the list. back() needs at least one
        // entry.
        EXPECT_EQ(entries.back()["depth"], 0);
    }
    EXPECT_EQ(document["bitmaps"].size(), module->image.resource_ids(host::kResourceBitmap).size());
    EXPECT_TRUE(document["version"].contains("strings"));
}

INSTANTIATE_TEST_SUITE_P(Dist, InspectJson,
                         testing::Values("Sarvek_Instr.gau", "Tavelin_Oil.gau",
                                         "Tavelin_Airspeed_MPH.gau"),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the text from the dot on is cut: Tavelin_Oil.gau gives
                             // Tavelin_Oil.
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

TEST(PanelhostInspect, NamesTheValuesItsNeedlesRead) {
    auto run = run_panelhost({"inspect", tool_tests::dist_file("Tavelin_Oil.gau"), "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json names = json::parse(run.out)["value_names"];
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0]["name"], "oil temperature");
    EXPECT_EQ(names[0]["token"], 147);
    EXPECT_EQ(names[1]["name"], "oil pressure");
}

TEST(PanelhostInspect, TextShowsTheNestingAndTheCalibrationDirections) {
    auto run = run_panelhost({"inspect", tool_tests::dist_file("Tavelin_Oil.gau")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("  parent  box (0, 0, 300, 150), cursor -1, help 42277 (oil "
                           "temperature)"),
              std::string::npos)
        << run.out;
    // The expected text stops before the direction itself, so only the point, its value and the
    // label are fixed here.
    EXPECT_NE(run.out.find("(210, 120)  value 200  direction "), std::string::npos);
    EXPECT_NE(run.out.find("value names: \"oil temperature\" (token 147"), std::string::npos);
}

}  // namespace
