// The gauge driver on the flawed fixture's buttons (fixture_flawed.c): what
// a gauge lacks is an answer, a click whose code faults is a failure that
// keeps why, and a phase a host service ends is no failure.
#include "runtime/gauge_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fixtures.h"
#include "image/pe_image.h"
#include "records/gauge_records.h"
#include "runtime/call_recorder.h"
#include "runtime/call_stop_words.h"
#include "runtime/service_table.h"

namespace host {
namespace {

// Loads the flawed module afresh for each test and connects it to a recorder. The recorder is
// handed the address of the module held here, so the module is declared first and therefore
// destroyed last.
class GaugeDriverTest : public ::testing::Test {
  protected:
    void SetUp() override { serve_with(kDefaultCallBudget); }

    // A second call replaces module, records and recorder together, so a driver made before it
    // must not be used afterwards. A failed assertion leaves only this function, with the later
    // members not yet renewed.
    void serve_with(uint64_t budget) {
        auto loaded = load_module(testing::fixture_path("fixture_flawed.gau"));
        ASSERT_TRUE(loaded) << loaded.error().text();
        module_.emplace(std::move(loaded).value());
        auto records = read_module_records(*module_);
        ASSERT_TRUE(records) << records.error().text();
        records_ = std::move(records).value();
        auto recorder = CallRecorder::create(&*module_, budget);
        ASSERT_TRUE(recorder) << recorder.error().text();
        recorder_ = std::move(recorder).value();
        // Has to come before any gauge code runs, so that the services it calls are those of the
        // recorder's table.
        ASSERT_TRUE(install_service_table(*module_, recorder_->table_address()));
    }

    GaugeDriver driver(const std::string& name) {
        const GaugeHeaderRecord* header = nullptr;
        // The search does not stop at a match, so the last header of that name would win.
        for (const GaugeHeaderRecord& h : records_.gauges)
            if (h.gauge_name == name) header = &h;
        EXPECT_TRUE(header) << name;
        // An unknown name has already failed the test by now; the first gauge stands in because a
        // function that returns a value cannot use ASSERT.
        auto created = GaugeDriver::create(*module_, header ? *header : records_.gauges.at(0));
        EXPECT_TRUE(created) << created.error().text();
        return std::move(created).value();
    }

    std::optional<LoadedModule> module_;
    ModuleRecords records_;
    std::unique_ptr<CallRecorder> recorder_;
};

// What one gauge is expected to answer; an empty optional means that it lacks the item.
struct Lacks {
    const char* gauge;
    std::optional<uint32_t> face;
    std::optional<uint32_t> tooltip;
    size_t rects;  // 0: no list at all
    bool child;
};

// The first gauge has everything, the second lacks all that belongs to the mouse, and the third
// lacks only its face.
const Lacks kLacks[] = {
    {"Plain_Button", 103, 43911, 4, true},
    {"No_Mouse_Button", 103, std::nullopt, 0, false},
    {"No_Element_Button", std::nullopt, 43911, 4, true},
};

class WhatAGaugeHas : public GaugeDriverTest, public ::testing::WithParamInterface<Lacks> {};

TEST_P(WhatAGaugeHas, IsAnsweredAfterItsSetUp) {
    const Lacks& expected = GetParam();
    GaugeDriver gauge = driver(expected.gauge);
    const GaugePhase set_up = gauge.set_up(*recorder_);
    // The streamed text is evaluated only when the expectation fails, which is exactly when there
    // is a failure to dereference.
    EXPECT_FALSE(set_up.failure) << set_up.failure->text();
    EXPECT_EQ(gauge.face(), expected.face);
    EXPECT_EQ(gauge.tooltip(), expected.tooltip);
    // A missing list is an empty optional, not a list of size 0, so presence is checked before the
    // size.
    EXPECT_EQ(gauge.mouse_rects().has_value(), expected.rects > 0);
    if (gauge.mouse_rects()) {
        EXPECT_EQ(gauge.mouse_rects()->size(), expected.rects);
    }
    EXPECT_EQ(gauge.child_rect() != nullptr, expected.child);
    // Asking for the face outright turns its absence into an error that names the gauge, where
    // face() just answers with nothing.
    const Status face = gauge.require_face();
    EXPECT_EQ(face.ok(), expected.face.has_value());
    if (!face) {
        EXPECT_EQ(face.error().message,
                  std::string(expected.gauge) + ": the gauge has no element to draw");
    }
}

INSTANTIATE_TEST_SUITE_P(Flawed, WhatAGaugeHas, ::testing::ValuesIn(kLacks),
                         [](const auto& info) { return std::string(info.param.gauge); });

TEST_F(GaugeDriverTest, AClickSendsWhatItsCodeSends) {
    GaugeDriver gauge = driver("Plain_Button");
    // The rectangle is dereferenced unchecked, relying on this gauge having a child, as the table
    // above expects. The click needs no set_up call before it.
    auto click = gauge.click(*recorder_, *gauge.child_rect());
    ASSERT_TRUE(click) << click.error().text();
    EXPECT_FALSE(click->failure);
    EXPECT_FALSE(click->over_budget);
    EXPECT_FALSE(click->sent_by_host);
    ASSERT_EQ(click->calls.size(), 1u);
    EXPECT_EQ(click->calls[0].slot, ServiceSlot::toggle_panel_window);
    EXPECT_EQ(click->calls[0].arguments, std::vector<uint32_t>{0});
}

// The error words the stop once, its addresses told as the file has them,
// and keeps the stop itself for whoever acts on its kind.
TEST_F(GaugeDriverTest, AClickWhoseCodeFaultsFailsWithTheStop) {
    GaugeDriver gauge = driver("Faulting_Button");
    auto click = gauge.click(*recorder_, *gauge.child_rect());
    // Two levels of outcome: the click itself yields a result even though the gauge's code
    // faulted, and the fault is found in that result's failure.
    ASSERT_TRUE(click) << click.error().text();
    ASSERT_TRUE(click->failure);
    const Error& failure = *click->failure;
    ASSERT_TRUE(failure.stop);
    EXPECT_EQ(failure.stop->kind, CallStop::Kind::fault);
    EXPECT_EQ(failure.stop->signal, FaultSignal::segv);
    EXPECT_EQ(failure.stop->address, 0u);
    // The stop keeps the address as loaded, which is why it can be looked up in the module; only
    // the message converts it to the preferred base.
    EXPECT_TRUE(module_->contains(failure.stop->pc, 1)) << "the fault is in the module's code";
    EXPECT_EQ(failure.file, module_->file());
    EXPECT_EQ(failure.message, "Faulting_Button: the gauge's code " + stop_words(*failure.stop));
    // Matches just the leading digits, leaving open where exactly in the code the fault lies.
    EXPECT_NE(failure.message.find("faulted (SIGSEGV at 0x1000"), std::string::npos)
        << "told at the module's preferred base: " << failure.message;
}

TEST_F(GaugeDriverTest, AClickTheBudgetEndsIsNoFailure) {
    // Replaces the default budget set in SetUp, and must precede driver(), which builds on the
    // module loaded here.
    serve_with(0);
    GaugeDriver gauge = driver("Plain_Button");
    auto click = gauge.click(*recorder_, *gauge.child_rect());
    ASSERT_TRUE(click) << click.error().text();
    EXPECT_FALSE(click->failure) << click->failure->text();
    ASSERT_TRUE(click->over_budget);
    EXPECT_NE(click->over_budget->find("a click would take seconds"), std::string::npos)
        << *click->over_budget;
    // With a budget of 0 the very first service call goes over it, yet that call is still
    // recorded.
    ASSERT_EQ(click->calls.size(), 1u) << "what it sent before stands";
}

}  // namespace
}  // namespace host
