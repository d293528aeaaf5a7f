// The seven routines of a classic gauge, through the module's own records
// and a recording service table. Compiled into each analog module's tests.
#include <gtest/gtest.h>

#include <vector>

#include "analog_expectations.h"
#include "gauge_header.h"
#include "module_linkage.h"
#include "recording_services.h"

extern "C" ModuleLinkage<2> Linkage;

namespace {

using namespace analog_expectations;

// Runs the routines against the linked-in module's real records. The host member records the
// service calls, and a test reads them back in the order they were made.
class ClassicRoutines : public ::testing::Test {
  protected:
    // Linkage is one global for the whole test program, so an image record left by one test's
    // install would still be there in the next. It is cleared on both sides of each test.
    void SetUp() override { background()->image_record = nullptr; }
    void TearDown() override { background()->image_record = nullptr; }

    GaugeHeader& header() { return *Linkage.gauges[0]; }
    StaticImageElement* background() {
        return reinterpret_cast<StaticImageElement*>(header().element_list[0]);
    }
    // The classic header keeps its rectangles out of its own record; the
    // install routine is what hands them over, so take them from its call.
    uint32_t mouse_rects() {
        // While the probe lives, it receives the service calls instead of the host member. When it
        // goes out of scope the host member receives them again, with nothing of this install in
        // its list.
        RecordingServices probe;
        header().on_install(0);
        background()->image_record = nullptr;
        // Install makes three calls, and the second, INSTALL_RECTS, has the rectangle list as its
        // first argument.
        return probe.calls().at(1).args.at(0);
    }

    RecordingServices host;
};

TEST_F(ClassicRoutines, EachOneCallRoutineHandsTheFirstElementToItsService) {
    const uint32_t first = word(header().element_list[0]);
    // If the list and its first element had the same address, the comparison below could not tell
    // which of them was passed.
    ASSERT_NE(first, word(header().element_list)) << "the list itself must never be passed";
    header().on_query();
    header().on_initialize();
    header().on_update();
    header().on_generate(7);
    header().on_draw();
    const std::vector<ServiceCall> expected = {
        {QUERY, {first}},       {INITIALIZE, {first}}, {UPDATE, {first}},
        {GENERATE, {first, 7}}, {DRAW, {first}},
    };
    EXPECT_EQ(host.calls(), expected);
}

TEST_F(ClassicRoutines, InstallPassesByteFourOfTheImageRecordTheHostFilledIn) {
    const uint32_t rects = mouse_rects();
    const uint32_t first = word(header().element_list[0]);
    const uint32_t gauge = word(&header());
    header().on_install(0x1234);
    // The address is turned into a 32-bit word first, so that + 4 moves four bytes; on a typed
    // pointer it would move four whole records.
    const uint32_t image_record = word(host.image_record());
    const std::vector<ServiceCall> expected = {
        {INSTALL, {first, 0x1234}},
        {INSTALL_RECTS, {rects, gauge, image_record + 4}},
        {REGISTER_RECTS, {rects, gauge}},
    };
    EXPECT_EQ(host.calls(), expected);
}

// The whole call list is compared, so the order counts and an extra call fails too. The install
// inside mouse_rects() went to the probe and does not appear here.
TEST_F(ClassicRoutines, KillWithdrawsTheRectanglesBeforeTheElements) {
    const uint32_t rects = mouse_rects();
    header().on_kill();
    const std::vector<ServiceCall> expected = {
        {UNREGISTER_RECTS, {rects, word(&header())}},
        {KILL, {word(header().element_list[0])}},
    };
    EXPECT_EQ(host.calls(), expected);
}

TEST_F(ClassicRoutines, WordsPassThroughUnchanged) {
    for (uint32_t w : {0u, 1u, 0xFFFFFFFFu}) {
        // Emptying the list on each pass keeps generate's call at index 0 and install's first call
        // at index 1.
        host.clear();
        header().on_generate(w);
        header().on_install(w);
        EXPECT_EQ(host.calls().at(0).args.at(1), w);
        EXPECT_EQ(host.calls().at(1).args.at(1), w);
    }
}

TEST_F(ClassicRoutines, EachReturnsTheResultOfItsLastServiceCall) {
    // Each slot gets its own result, so a routine that returned an earlier call's answer would be
    // caught: kill must give 0x11F from KILL (31), not 0x122 from UNREGISTER_RECTS (34).
    for (int slot = 24; slot <= 34; ++slot) host.set_result(slot, 0x100 + uint32_t(slot));
    EXPECT_EQ(header().on_query(), 0x100u + QUERY);
    EXPECT_EQ(header().on_install(0), 0x100u + REGISTER_RECTS);
    EXPECT_EQ(header().on_initialize(), 0x100u + INITIALIZE);
    EXPECT_EQ(header().on_update(), 0x100u + UPDATE);
    EXPECT_EQ(header().on_generate(0), 0x100u + GENERATE);
    EXPECT_EQ(header().on_draw(), 0x100u + DRAW);
    EXPECT_EQ(header().on_kill(), 0x100u + KILL);
    host.set_result(KILL, 0xFFFFFFFF);
    EXPECT_EQ(header().on_kill(), 0xFFFFFFFFu);
}

// A routine that remembered the table from its first call would leave two calls in host and none
// in the replacement.
TEST_F(ClassicRoutines, TheServiceTableIsReadAfreshAtEveryCall) {
    header().on_draw();
    {
        RecordingServices replacement;  // the host moves its table
        header().on_draw();
        EXPECT_EQ(replacement.calls().size(), 1u);
    }
    EXPECT_EQ(host.calls().size(), 1u);
}

}  // namespace
