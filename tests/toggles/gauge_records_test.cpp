/*
 * Checks the static records that the module hands to the host through Linkage, against the
 * catalogue rows they come from. The Linkage tests cover the list as a whole, and GaugeRecordsTest
 * runs once per catalogue index on that gauge's header, image and mouse rectangles.
 * RealRecordsTest then lets the callbacks write into the module's records and compares bytes to
 * find stray writes. Since these records are shared by the whole process, that fixture saves them
 * before the test and restores them after it.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <iterator>
#include <set>
#include <string>

#include "gauge_copy.h"
#include "recording_services.h"
#include "toggle_behaviour.h"
#include "toggle_expectations.h"

namespace {

using namespace toggle_expectations;

// Returns the module's live record and not a copy, so a write through the reference is seen by
// later tests.
ServicedGaugeHeader& gauge_header(size_t index) {
    return *serviced_header(Linkage.gauges[index]);
}

// The list holds pointers to the element header; the cast relies on that header being the start of
// the larger image element.
StaticImageElement800& gauge_image(size_t index) {
    return *reinterpret_cast<StaticImageElement800*>(gauge_header(index).common.element_list[0]);
}

bool all_zero(const void* words, size_t bytes) {
    const auto* byte = static_cast<const unsigned char*>(words);
    for (size_t i = 0; i < bytes; ++i) {
        if (byte[i]) return false;
    }
    return true;
}

// The names that panel configurations use, spelled out once more here so that
// a slip in the catalogue shows.
const char* const kGaugeNames[] = {
    "ATC_Toggle",           "Kneeboard_Toggle",       "Map_Toggle",
    "ADF_Indicator_Toggle", "Autopilot_Toggle",       "Close_Subpanel",
    "Compass_Toggle",       "Electricity_Toggle",     "Fuel_Zoom",
    "GPS_Toggle",           "IFR_Panel_Toggle",       "Invisible_Toggle",
    "Left_Taxi_Toggle",     "Nav_Instruments_Toggle", "Overhead_Toggle",
    "Radios_Toggle",        "Right_Taxi_Toggle",      "Seat_Down_Toggle",
    "Seat_Up_Toggle",       "Throttle_Toggle",        "Landing_View_Toggle",
    "VFR_Panel_Toggle",     "VOR_Indicator_Toggle",   "Show_Yoke",
};

// The count is asserted before the loop because the loop indexes kGaugeNames with it. Words of the
// list after the last gauge must be null.
TEST(Linkage, ListsTheCatalogueInOrderThenNull) {
    EXPECT_EQ(Linkage.module_id, 0x13u);
    EXPECT_NE(Linkage.module_init, nullptr);
    EXPECT_NE(Linkage.module_deinit, nullptr);
    EXPECT_EQ(Linkage.module_flags, 0u);
    EXPECT_EQ(Linkage.module_version, 0u);
    EXPECT_EQ(Linkage.link_version, 0x900u);
    ASSERT_EQ(GAUGE_COUNT, std::size(kGaugeNames));
    for (size_t i = 0; i < GAUGE_COUNT; ++i) {
        ASSERT_NE(Linkage.gauges[i], nullptr) << i;
        EXPECT_STREQ(Linkage.gauges[i]->gauge_name, kGaugeNames[i]);
    }
    for (size_t i = GAUGE_COUNT; i < GAUGE_LIST_WORDS; ++i) EXPECT_EQ(Linkage.gauges[i], nullptr);
}

// Each gauge adds four addresses: header, element list, image and rectangles. The set drops
// duplicates, so a single shared record makes its size fall short; 24 gauges must give 96.
TEST(Linkage, NoTwoGaugesShareARecord) {
    std::set<const void*> records;
    for (size_t i = 0; i < GAUGE_COUNT; ++i) {
        const ServicedGaugeHeader& header = gauge_header(i);
        records.insert(&header);
        records.insert(header.common.element_list);
        records.insert(header.common.element_list[0]);
        records.insert(header.mouse_rects);
    }
    EXPECT_EQ(records.size(), 4 * GAUGE_COUNT);
}

class GaugeRecordsTest : public testing::TestWithParam<size_t> {
  protected:
    // Both references are bound from the same index, so a test compares a record with its own row.
    const ToggleGaugeRow& row = CATALOGUE[GetParam()];
    ServicedGaugeHeader& header = gauge_header(GetParam());
};

TEST_P(GaugeRecordsTest, HeaderIsLayout800WithItsRow) {
    EXPECT_EQ(header.common.header_version, 800u);
    EXPECT_EQ(header.common.nominal_size, 19u);
    // The seven routine slots and the reserved word after them.
    const GaugeHeader& common = header.common;
    EXPECT_TRUE(all_zero(&common.on_query,
                         offsetof(GaugeHeader, nominal_size) - offsetof(GaugeHeader, on_query)));
    EXPECT_TRUE(all_zero(header.reserved_48, sizeof header.reserved_48));
    EXPECT_TRUE(all_zero(header.reserved_96, sizeof header.reserved_96));
    EXPECT_EQ(header.user_data, 0u);
    EXPECT_EQ(header.parameters, nullptr);
    // Fixed-event gauges take no install commands and therefore have no callback.
    EXPECT_EQ(header.service_callback,
              row.kind == TOGGLE_FIXED_EVENT ? nullptr : &service_callback);
}

TEST_P(GaugeRecordsTest, OneButtonImagePointingBack) {
    ASSERT_NE(header.common.element_list, nullptr);
    EXPECT_EQ(header.common.element_list[1], nullptr);
    const StaticImageElement800& image = gauge_image(GetParam());
    const ElementHeader& element = image.image.header;
    EXPECT_EQ(element.element_kind, ELEMENT_STATIC_IMAGE);
    EXPECT_EQ(element.resource_id, row.bitmap);
    EXPECT_EQ(element.gauge, &header.common);
    EXPECT_EQ(element.image_flags, 3u);
    // Everything else is zero: positions, host fields, lists and reserved words.
    ElementHeader rest = element;
    // The fields checked above are cleared in a copy, so one scan can demand zero of whatever is
    // left, and a field set by mistake shows without being listed here.
    rest.resource_id = 0;
    rest.gauge = nullptr;
    rest.image_flags = 0;
    EXPECT_TRUE(all_zero(&rest, sizeof rest));
    EXPECT_EQ(image.image.image_record, nullptr);
    EXPECT_TRUE(all_zero(image.image.reserved_64, sizeof image.image.reserved_64));
    EXPECT_TRUE(all_zero(image.reserved_80, sizeof image.reserved_80));
}

// Compares raw bytes, so fields that the expected entries leave out must be zero in the record as
// well.
bool same_rect(const MouseRect& a, const MouseRect& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_P(GaugeRecordsTest, ParentChildCloseEnd) {
    const MouseRect* rects = header.mouse_rects;
    ASSERT_NE(rects, nullptr);
    // The click function is copied from the record itself, so the byte comparison cannot fail on
    // it; the two checks after the loop judge it instead.
    const MouseRect expected[4] = {
        {.rect_kind = 1, .box = {0, 0, 0, 0}, .cursor = -1, .help_id = row.help_id},
        {.rect_kind = 2,
         .box = {3, 3, 13, 13},
         .cursor = 5,
         .click_flags = 0x20000000,
         .event_id = row.event_id,
         .click_fn = rects[1].click_fn},
        {.rect_kind = 3, .cursor = -1},
        {.rect_kind = 0, .cursor = -1},
    };
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(same_rect(rects[i], expected[i])) << "entry " << i;
    // A child names either an event or a function, never both.
    EXPECT_EQ(rects[1].click_fn == nullptr, row.kind == TOGGLE_FIXED_EVENT);
    // Compares two truth values that must differ, so a child with neither an event nor a function
    // fails as well as one with both.
    EXPECT_NE(rects[1].event_id == 0, rects[1].click_fn == nullptr);
}

// Clicked without parameters, every button with a click function toggles
// the main panel, and the seat buttons then move the seat.
TEST_P(GaugeRecordsTest, DefaultClick) {
    if (row.kind == TOGGLE_FIXED_EVENT) {
        EXPECT_EQ(header.mouse_rects[1].click_fn, nullptr);  // the host sends the event
        return;
    }
    RecordingServices host;
    ClickContext context{.gauge = &header.common};
    EXPECT_EQ(header.mouse_rects[1].click_fn(&context, CLICK_LEFT_SINGLE), 0u);
    Calls expected{toggle_main_panel()};
    // The three seat events come on top of the main panel toggle and after it, and the comparison
    // is sensitive to that order.
    if (row.kind == TOGGLE_SEAT_DOWN) expected = expected + repeated(event(kEvSeatDown), 3);
    if (row.kind == TOGGLE_SEAT_UP) expected = expected + repeated(event(kEvSeatUp), 3);
    EXPECT_EQ(recorded_calls(host.calls()), expected);
}

// The range excludes its upper end, so the indexes run from 0 to GAUGE_COUNT - 1. Catalogue names
// serve as test names, which makes a failure name its gauge.
INSTANTIATE_TEST_SUITE_P(Catalogue, GaugeRecordsTest, testing::Range(size_t(0), GAUGE_COUNT),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return std::string(CATALOGUE[info.param].name);
                         });

// The module's own records, written as a host would use them. Every field
// that may change is put back afterwards, so no other test sees the writes.
class RealRecordsTest : public testing::Test {
  protected:
    struct Saved {
        ServicedGaugeHeader header;
        StaticImageElement800 image;
        MouseRect rects[4];
    };

    void SetUp() override {
        for (size_t i = 0; i < GAUGE_COUNT; ++i) save(i, saved_[i]);
    }
    // GoogleTest runs this even after a fatal assertion in the test body. The header is restored
    // first because the image and the rectangles are found through its pointers.
    void TearDown() override {
        for (size_t i = 0; i < GAUGE_COUNT; ++i) {
            std::memcpy(&gauge_header(i), &saved_[i].header, sizeof saved_[i].header);
            std::memcpy(&gauge_image(i), &saved_[i].image, sizeof saved_[i].image);
            std::memcpy(gauge_header(i).mouse_rects, saved_[i].rects, sizeof saved_[i].rects);
        }
    }

    // Copies raw bytes so that two snapshots can be compared with memcmp; the pointers in them are
    // kept as addresses and not followed.
    static void save(size_t i, Saved& into) {
        std::memcpy(&into.header, &gauge_header(i), sizeof into.header);
        std::memcpy(&into.image, &gauge_image(i), sizeof into.image);
        std::memcpy(into.rects, gauge_header(i).mouse_rects, sizeof into.rects);
    }

    RecordingServices host;
    Saved saved_[GAUGE_COUNT];
};

TEST_F(RealRecordsTest, WritesOnlyTheGaugesOwnFields) {
    const size_t seat_up = catalogue_index("Seat_Up_Toggle");
    ServicedGaugeHeader& header = gauge_header(seat_up);
    // Set before the first snapshot, so that the test's own write does not count as one made by
    // the module.
    header.parameters = "b180h43919a75o50";
    Saved before;
    save(seat_up, before);

    header.service_callback(&header.common, SERVICE_CODE_INSTALL, 0);
    // A repeated install must change nothing more and must not close panel 75 again, which is why
    // one close event is expected below.
    header.service_callback(&header.common, SERVICE_CODE_INSTALL, 0);
    ClickContext context{.gauge = &header.common};
    header.mouse_rects[1].click_fn(&context, 0);

    EXPECT_EQ(recorded_calls(host.calls()),
              (Calls{event(kEvWindowClose, 75), event(kEvWindowOpen, 50)}));
    Saved after;
    save(seat_up, after);
    EXPECT_EQ(after.image.image.header.resource_id, 180u);
    EXPECT_EQ(after.rects[0].help_id, 43919u);
    EXPECT_EQ(after.header.user_data, 1u);
    // The three permitted changes are undone in the second snapshot, so whatever difference
    // remains is a write to a field that should have been left alone.
    after.image.image.header.resource_id = before.image.image.header.resource_id;
    after.rects[0].help_id = before.rects[0].help_id;
    after.header.user_data = before.header.user_data;
    EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0) << "another field was written";

    // The other gauges are compared with the snapshots from SetUp, which catches a callback that
    // writes into a neighbour's records.
    for (size_t i = 0; i < GAUGE_COUNT; ++i) {
        if (i == seat_up) continue;
        Saved now;
        save(i, now);
        EXPECT_EQ(std::memcmp(&now, &saved_[i], sizeof now), 0) << CATALOGUE[i].name;
    }
}

}  // namespace
