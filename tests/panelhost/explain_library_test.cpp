// The explain library on the built Sarvek_Instr.gau, as the panel tools use
// it: the probe finds the toggle module's language by running it, runs
// leave the module as they found it, the explainer probes each piece of
// code once, and warnings carry 0-based columns into the string.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/address.h"
#include "explain/explanation.h"
#include "explain/gauge_run.h"
#include "explain/parameter_language.h"
#include "image/pe_image.h"
#include "platform/fault_guard.h"
#include "records/gauge_records.h"
#include "run_tool.h"
#include "vocabulary/host_events.h"

namespace host::explain {
namespace {

class ExplainLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        auto loaded = load_module(tool_tests::dist_file("Sarvek_Instr.gau"));
        ASSERT_TRUE(loaded) << loaded.error().text();
        module.emplace(std::move(loaded).value());
        auto read = read_module_records(*module);
        ASSERT_TRUE(read) << read.error().text();
        records.emplace(std::move(read).value());
    }

    const GaugeHeaderRecord& gauge(const std::string& name) const {
        for (const GaugeHeaderRecord& header : records->gauges)
            if (header.gauge_name == name) return header;
        ADD_FAILURE() << "no gauge named " << name;
        return records->gauges.front();
    }

    std::optional<LoadedModule> module;
    std::optional<ModuleRecords> records;
};

TEST_F(ExplainLibrary, TheProbeFindsTheModulesLanguageByRunningIt) {
    auto language = probe_language(*module, gauge("GPS_Toggle"));
    ASSERT_TRUE(language) << language.error().text();
    EXPECT_EQ(describe_language(*language),
              (std::vector<std::string>{
                  "'a' reads a window and acts at the first set-up, first occurrence only",
                  "'b' reads a face and acts at each set-up, first occurrence only",
                  "'c' reads a window and acts at each click, every occurrence",
                  "'h' reads a tooltip and acts at each set-up, first occurrence only",
                  "'o' reads a window and acts at each click, every occurrence",
                  "'p' reads a count and acts at each click, first occurrence only",
                  "'t' reads a window and acts at each click, every occurrence",
                  "comment markers: '#' ''' '/'",
              }));
    using namespace vocabulary;
    EXPECT_EQ(language->command('a')->event, kEvWindowClose);
    EXPECT_EQ(language->command('c')->event, kEvWindowClose);
    EXPECT_EQ(language->command('o')->event, kEvWindowOpen);
    EXPECT_EQ(language->command('t')->event, kEvWindowToggle);
    EXPECT_EQ(language->command('p')->event, kEvStepIncrease);
    // Every bitmap from 100 to 300 in steps of 10 but the gauge's own face,
    // which shows nothing new.
    std::vector<uint32_t> faces;
    for (uint32_t face = 100; face <= 300; face += 10)
        if (face != 160) faces.push_back(face);
    EXPECT_EQ(language->command('b')->accepted_faces, faces);
    EXPECT_EQ(language->default_click,
              (std::vector<HostCall>{{ServiceSlot::toggle_panel_window, {0}, 1}}));
}

TEST_F(ExplainLibrary, ARunLeavesTheModuleAsItFoundIt) {
    const GaugeHeaderRecord& gps = gauge("GPS_Toggle");
    const uint32_t import_table = *module->export_address("ImportTable") + 4;
    const uint32_t table_before = read_word(import_table);

    auto changed = run_gauge(*module, gps, "b100h43919aGPS_PANEL", 1);
    ASSERT_TRUE(changed) << changed.error().text();
    EXPECT_EQ(changed->face(), 100u);
    EXPECT_EQ(changed->tooltip(), 43919u);
    ASSERT_EQ(changed->setups.size(), 2u);
    EXPECT_FALSE(changed->setups[0].calls.empty());
    EXPECT_TRUE(changed->setups[1].calls.empty());

    EXPECT_EQ(read_word(import_table), table_before);
    auto again = run_gauge(*module, gps, "aGPS_PANEL", 0);
    ASSERT_TRUE(again) << again.error().text();
    EXPECT_EQ(again->face_as_built, 160u);
    EXPECT_EQ(again->tooltip_as_built, 43911u);
    // A fresh first set-up: the start-close acts again.
    EXPECT_EQ(
        again->setups[0].calls,
        (std::vector<HostCall>{{ServiceSlot::send_event, {vocabulary::kEvWindowClose, 225}, 1}}));
}

TEST_F(ExplainLibrary, TheExplainerProbesEachPieceOfCodeOnce) {
    Explainer explainer(*module);
    auto gps = explainer.language(gauge("GPS_Toggle"));
    auto radios = explainer.language(gauge("Radios_Toggle"));
    auto seat = explainer.language(gauge("Seat_Down_Toggle"));
    ASSERT_TRUE(gps && radios && seat);
    EXPECT_EQ(*gps, *radios);  // the same service callback and click function
    EXPECT_NE(*gps, *seat);    // a click function of its own
    auto fixed = explainer.language(gauge("ATC_Toggle"));
    ASSERT_FALSE(fixed);
    EXPECT_NE(fixed.error().text().find("gauge ATC_Toggle runs no code"), std::string::npos);
}

// The click function replaced, in this test's copy of the module, by a
// jump to itself: the run stops at the time limit and says so.
TEST_F(ExplainLibrary, AGaugeThatNeverReturnsIsStopped) {
    const GaugeHeaderRecord& gps = gauge("GPS_Toggle");
    uint32_t click_fn = 0;
    for (const MouseRectRecord& rect : gps.mouse_rects)
        if (rect.click_fn != 0) click_fn = rect.click_fn;
    ASSERT_NE(click_fn, 0u);
    const uint8_t jump_to_itself[] = {0xEB, 0xFE};
    std::memcpy(pointer_to<void>(click_fn), jump_to_itself, sizeof jump_to_itself);

    set_module_call_time_limit(std::chrono::milliseconds(100));
    auto run = run_gauge(*module, gps, "aGPS_PANELt225", 2);
    set_module_call_time_limit(kDefaultModuleCallTimeLimit);
    ASSERT_TRUE(run) << run.error().text();
    ASSERT_TRUE(run->fault);
    EXPECT_EQ(*run->fault,
              "GPS_Toggle: the gauge's code did not return within 100 ms of processor time");
    EXPECT_EQ(run->setups.size(), 2u);  // the set-ups ran as usual
    EXPECT_EQ(run->clicks.size(), 1u);  // and the first click was the last
}

TEST_F(ExplainLibrary, WarningsPointIntoTheStringFromColumnZero) {
    auto explained = explain_gauge(*module, gauge("Radios_Toggle"), "o50#c75oGPS_PANLE");
    ASSERT_TRUE(explained) << explained.error().text();
    ASSERT_EQ(explained->warnings.size(), 2u);
    EXPECT_EQ(explained->warnings[0].column, 4u);  // c75
    EXPECT_EQ(explained->warnings[0].length, 3u);
    EXPECT_EQ(explained->warnings[1].column, 7u);  // oGPS_PANLE, after the marker too
    EXPECT_EQ(explained->warnings[1].length, 10u);
    EXPECT_EQ(explained->done.back(), (DoneLine{"click", "open window 50 (RADIO_STACK_PANEL)"}));

    auto misspelt = explain_gauge(*module, gauge("Radios_Toggle"), "c75oGPS_PANLE");
    ASSERT_TRUE(misspelt) << misspelt.error().text();
    ASSERT_EQ(misspelt->warnings.size(), 1u);
    EXPECT_EQ(misspelt->warnings[0].column, 4u);
    EXPECT_EQ(misspelt->warnings[0].length, 9u);
}

}  // namespace
}  // namespace host::explain
