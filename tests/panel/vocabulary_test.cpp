// The simulator's numbers and names: each table reads both ways, names are
// spelt exactly, and labels put the name beside the number.
#include <gtest/gtest.h>

#include <set>

#include "vocabulary/help_ids.h"
#include "vocabulary/host_events.h"
#include "vocabulary/value_tokens.h"
#include "vocabulary/window_idents.h"
#include "vocabulary/window_positions.h"

namespace host::vocabulary {
namespace {

// Holds the numbers the vocabulary must give back, kept as plain name and number pairs, and drives
// the lookups in both directions from them. One loop over a list tests name to number and number
// to name, so an entry that is wrong either way fails with its name or number in the message. The
// later tests cover what such pairs cannot: suggestions for typos, descriptions, labels and screen
// positions.
struct NamedNumber {
    const char* name;
    // Signed and 64 bits wide so one struct serves all three lists; each test casts it to the type
    // its lookup takes, int32_t for windows and uint32_t for events and help ids.
    int64_t number;
};

// Written here from the simulator's documentation, apart from the tables.
const NamedNumber kExpectedWindows[] = {
    {"MAIN_PANEL", 0},           {"THROTTLE_PANEL", 10},       {"RADIO_STACK_PANEL", 50},
    {"COMPASS_PANEL", 75},       {"MINI_CONTROLS_PANEL", 100}, {"ANNUNCIATOR_PANEL", 125},
    {"ANNUNCIATOR2_PANEL", 150}, {"IFR_MAIN_PANEL", 175},      {"COLLECTIVE_PANEL", 200},
    {"GPS_PANEL", 225},          {"OVERHEAD_PANEL", 250},
};

// This list is complete: the test compares its length with host_events(), so an event added to the
// table needs a line here too.
const NamedNumber kExpectedEvents[] = {
    {"EV_WINDOW_OPEN", 66507},   {"EV_WINDOW_CLOSE", 66508},  {"EV_WINDOW_TOGGLE", 66506},
    {"EV_STEP_INCREASE", 65734}, {"EV_STEP_DECREASE", 65735}, {"EV_STEP_ZERO", 65875},
    {"EV_SEAT_UP", 66524},       {"EV_SEAT_DOWN", 66525},     {"EV_ATC", 65564},
    {"EV_KNEEBOARD", 65876},     {"EV_MAP", 66432},
};

// Only the named help ids stand here and no test compares lengths, so the table may hold further
// entries, such as 43919, which has a description but no name.
const NamedNumber kExpectedHelpNames[] = {
    {"TOGGLE_RADIO_WINDOW", 43910},    {"TOGGLE_GPS_WINDOW", 43911},
    {"TOGGLE_THROTTLE_WINDOW", 43912}, {"TOGGLE_COMPASS_WINDOW", 43913},
    {"TOGGLE_FUEL_WINDOW", 43914},     {"TOGGLE_COLLECTIVE_WINDOW", 43915},
};

TEST(WindowIdents, ReadBothWays) {
    // The loop alone would miss a surplus table entry; equal sizes together with every expected
    // name found rule that out.
    EXPECT_EQ(window_ident_names().size(), std::size(kExpectedWindows));
    for (const auto& [name, number] : kExpectedWindows) {
        EXPECT_EQ(window_ident(name), number) << name;
        EXPECT_EQ(window_ident_name(int32_t(number)), name) << number;
    }
    EXPECT_EQ(window_ident("gps_panel"), std::nullopt) << "names are spelt exactly";
    EXPECT_EQ(window_ident("GPS_PANEL "), std::nullopt);
    EXPECT_EQ(window_ident_name(10000), std::nullopt);
}

TEST(WindowIdents, SuggestTheNameATypoMeant) {
    EXPECT_EQ(nearest_window_ident_name("RADIO_STAK_PANEL"), "RADIO_STACK_PANEL");
    // Exact lookup refuses this spelling, yet the suggestion still finds it, so a difference in
    // case alone must not count as a distant name.
    EXPECT_EQ(nearest_window_ident_name("gps_panel"), "GPS_PANEL");
    EXPECT_EQ(nearest_window_ident_name("OVERHED_PANEL"), "OVERHEAD_PANEL");
    // FUEL_PANEL differs from MAIN_PANEL in four letters, too far for a guess, so nothing is
    // suggested.
    EXPECT_EQ(nearest_window_ident_name("FUEL_PANEL"), std::nullopt);
}

TEST(HostEvents, ReadBothWaysWithTheirPhrases) {
    EXPECT_EQ(host_events().size(), std::size(kExpectedEvents));
    for (const auto& [name, number] : kExpectedEvents) {
        EXPECT_EQ(event_number(name), uint32_t(number)) << name;
        EXPECT_EQ(event_name(uint32_t(number)), name) << number;
    }
    EXPECT_EQ(find_event(kEvWindowToggle)->phrase, "toggle window");
    EXPECT_EQ(find_event(kEvAtc)->phrase, "ATC window");
    EXPECT_EQ(find_event(kEvStepZero)->phrase, "step zero");
    // Window events carry a window ident, the others 0.
    std::set<std::string_view> window_events;
    // Collecting into a set makes the comparison independent of table order, and it fails for a
    // missing window event as well as for an extra one.
    for (const HostEvent& event : host_events())
        if (event.takes_window) window_events.insert(event.name);
    EXPECT_EQ(window_events, (std::set<std::string_view>{"EV_WINDOW_OPEN", "EV_WINDOW_CLOSE",
                                                         "EV_WINDOW_TOGGLE"}));
    EXPECT_EQ(find_event(uint32_t(12345)), nullptr);
}

TEST(HelpIds, NamedOnesReadBothWays) {
    for (const auto& [name, number] : kExpectedHelpNames) {
        EXPECT_EQ(help_id(name), uint32_t(number)) << name;
        EXPECT_EQ(find_help_id(uint32_t(number))->name, name) << number;
    }
    EXPECT_EQ(help_id(""), std::nullopt) << "unnamed entries are not found by an empty name";
    EXPECT_EQ(nearest_help_id_name("TOGGLE_GPS_WINDW"), "TOGGLE_GPS_WINDOW");
    // 40959 is the last number below the range and kFirstHelpId the first inside it, so the pair
    // pins the boundary.
    EXPECT_FALSE(is_help_id(40959));
    EXPECT_TRUE(is_help_id(kFirstHelpId));
    EXPECT_EQ(kFirstHelpId, 40960u);
}

TEST(HelpIds, TheGaugesTooltipsAreDescribed) {
    for (uint32_t id : {41473u, 42277u, 42278u, 43919u, 43923u, 43924u, 43925u}) {
        const HelpId* entry = find_help_id(id);
        // ASSERT rather than EXPECT, because the next line reads through the pointer.
        ASSERT_NE(entry, nullptr) << id;
        EXPECT_FALSE(entry->description.empty()) << id;
    }
}

TEST(ValueTokens, TheNeedlesValuesAreNamed) {
    EXPECT_EQ(find_value_token(61)->name, "airspeed");
    EXPECT_EQ(find_value_token(61)->unit, "knots");
    EXPECT_EQ(find_value_token(147)->name, "oil temperature");
    EXPECT_EQ(find_value_token(148)->name, "oil pressure");
    EXPECT_EQ(find_value_token(149), nullptr);
    EXPECT_EQ(value_token("oil pressure"), 148u);
    EXPECT_EQ(value_token("Oil pressure"), std::nullopt);
}

// The label is worked out while the cases are being built, before any test body runs; the test
// then only compares two strings.
struct LabelCase {
    const char* name;
    std::string label;
    std::string expected;
};

// Test names say which case failed; the bytes of the case would not.
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.name;
}

class LabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelTest, PutsTheNameBesideTheNumber) {
    EXPECT_EQ(GetParam().label, GetParam().expected);
}

// The cases cover each shape of label: number and name, number alone when nothing is known, a
// description in brackets when there is no name, and a token's name with its unit.
INSTANTIATE_TEST_SUITE_P(
    Labels, LabelTest,
    ::testing::Values(LabelCase{"NamedWindow", window_ident_label(225), "225 GPS_PANEL"},
                      LabelCase{"MainWindow", window_ident_label(0), "0 MAIN_PANEL"},
                      LabelCase{"AddOnWindow", window_ident_label(10000), "10000"},
                      LabelCase{"Event", event_label(66506), "66506 EV_WINDOW_TOGGLE"},
                      LabelCase{"UnknownEvent", event_label(70000), "70000"},
                      LabelCase{"NamedHelp", help_id_label(43911), "43911 TOGGLE_GPS_WINDOW"},
                      LabelCase{"DescribedHelp", help_id_label(43919), "43919 (map)"},
                      LabelCase{"UnknownHelp", help_id_label(45000), "45000"},
                      LabelCase{"Token", value_token_label(61), "61 airspeed (knots)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenAnchors, RunRowByRowFromTopLeft) {
    ASSERT_EQ(screen_anchors().size(), 9u);
    for (int code = 0; code < 9; ++code) {
        const ScreenAnchor* anchor = find_screen_anchor(code);
        ASSERT_NE(anchor, nullptr);
        EXPECT_EQ(anchor->code, code);
        // Column is code % 3 and row is code / 3, in half steps: code 5 gives x = 2 * 0.5 = 1.0
        // and y = 1 * 0.5 = 0.5.
        EXPECT_DOUBLE_EQ(anchor->x, (code % 3) * 0.5);
        EXPECT_DOUBLE_EQ(anchor->y, (code / 3) * 0.5);
    }
    EXPECT_EQ(find_screen_anchor(8)->name, "bottom right");
    EXPECT_EQ(find_screen_anchor(-1), nullptr);
    EXPECT_EQ(find_screen_anchor(9), nullptr);
}

}  // namespace
}  // namespace host::vocabulary
