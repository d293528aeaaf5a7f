// panelhost list on the built modules: the gauges in Linkage order, their
// kinds as found by running them, bitmaps, tooltips and sizes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "run_tool.h"

namespace {

using tool_tests::dist_file;
using tool_tests::run_panelhost;

// Runs panelhost list on built modules and compares what it prints with fixed expectations, once
// as a table and once as JSON. For the table, the output is split at newlines and chosen lines are
// compared whole, so column widths and spacing count as much as the words. Lines are found by
// index, which depends on the order of the modules on the command line and on their gauge counts.
// The JSON test checks the same facts as typed values, and adds a path that cannot be opened to
// see how a failure is reported beside good results.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(PanelhostList, ShowsEachModulesGaugesInLinkageOrderWithTheirKinds) {
    auto run = run_panelhost({"list", dist_file("Sarvek_Instr.gau"), dist_file("Tavelin_Oil.gau"),
                              dist_file("Tavelin_Airspeed_MPH.gau")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = lines_of(run.out);
    // Each module takes a title line, a column header and one line per gauge: 26 for the first
    // module and 3 for each of the others, 32 in all. The assertion keeps the indexes below, up to
    // 31, in range.
    ASSERT_EQ(lines.size(), 1 + 1 + 24 + 2 * 3u) << run.out;
    EXPECT_EQ(lines[0], dist_file("Sarvek_Instr.gau") + ": 24 gauges, version 1.0.0.0");
    const char* kSarvek[] = {
        "  GAUGE                   LAYOUT  KIND           BITMAP     TOOLTIP                       "
        "SIZE  DEFAULT CLICK",
        "  ATC_Toggle              800     fixed event    60 19x19   43924 (ATC)                   "
        "19    host sends 65564 EV_ATC",
        "  Kneeboard_Toggle        800     fixed event    40 19x19   43923 (kneeboard)             "
        "19    host sends 65876 EV_KNEEBOARD",
        "  Map_Toggle              800     fixed event    50 12x12   43919 (map)                   "
        "19    host sends 66432 EV_MAP",
        "  ADF_Indicator_Toggle    800     parameterised  100 19x19  -                             "
        "19    toggle window 0 MAIN_PANEL",
    };
    for (size_t i = 0; i < std::size(kSarvek); ++i) EXPECT_EQ(lines[1 + i], kSarvek[i]);
    EXPECT_EQ(
        lines[11],
        "  GPS_Toggle              800     parameterised  160 19x19  43911 TOGGLE_GPS_WINDOW  "
        "     19    toggle window 0 MAIN_PANEL");
    EXPECT_EQ(
        lines[19],
        "  Seat_Down_Toggle        800     seat           240 19x19  -                        "
        "     19    toggle window 0 MAIN_PANEL, send 66525 EV_SEAT_DOWN x3");
    EXPECT_EQ(
        lines[20],
        "  Seat_Up_Toggle          800     seat           250 19x19  -                        "
        "     19    toggle window 0 MAIN_PANEL, send 66524 EV_SEAT_UP x3");
    EXPECT_EQ(lines[26], dist_file("Tavelin_Oil.gau") + ": 1 gauge, version 1.0.0.1");
    // Columns are as wide as the module's own entries need: KIND is narrower here than in the
    // first table, where "parameterised" sets its width.
    EXPECT_EQ(
        lines[28],
        "  Tavelin_Oil.gau  610     classic  101 302x302  42277 (oil temperature), 42278 (oil "
        "pressure)  115   -");
    EXPECT_EQ(
        lines[31],
        "  Tavelin_Airspeed_MPH.gau  610     classic  101 302x302  41473 (airspeed)  91    -");
}

// --json says what the table says, each part as data, for every module
// given; one that cannot be read is named with the reason, and the status
// is the worst.
TEST(PanelhostList, JsonHoldsWhatTheTableSays) {
    auto run = run_panelhost({"list", "--json", dist_file("Sarvek_Instr.gau"),
                              dist_file("Tavelin_Oil.gau"), "/no/such/module.gau"});
    // The two modules that can be read do not soften the status; one failure is enough for 2.
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("panelhost list: /no/such/module.gau: cannot open the file"),
              std::string::npos)
        << run.err;
    // Parsing takes the whole of standard output, so the message about the missing file must not
    // be mixed into it.
    const nlohmann::json document = nlohmann::json::parse(run.out);
    EXPECT_EQ(document["schema"], "panelhost-list 1");
    const nlohmann::json& modules = document["modules"];
    // The module that failed keeps its place in the array, with an error.
    ASSERT_EQ(modules.size(), 3u);
    EXPECT_EQ(modules[0]["file"], dist_file("Sarvek_Instr.gau"));
    EXPECT_EQ(modules[0]["kind"], "gau");
    EXPECT_EQ(modules[0]["version"], "1.0.0.0");
    EXPECT_EQ(modules[0]["runnable"], true);
    ASSERT_EQ(modules[0]["gauges"].size(), 24u);
    const nlohmann::json& gps = modules[0]["gauges"][9];
    EXPECT_EQ(gps["name"], "GPS_Toggle");
    EXPECT_EQ(gps["layout"], 800);
    EXPECT_EQ(gps["kind"], "parameterised");
    // Compared as parsed values, so key order and spacing do not matter, but a missing or
    // additional key fails, and "problem" must be there as null.
    EXPECT_EQ(gps["bitmap"], nlohmann::json::parse(
                                 R"({"id": 160, "present": true, "width": 19, "height": 19,
                                     "problem": null})"));
    EXPECT_EQ(gps["tooltips"],
              nlohmann::json::parse(R"([{"help_id": 43911, "label": "43911 TOGGLE_GPS_WINDOW"}])"));
    EXPECT_EQ(gps["nominal_size"], 19);
    EXPECT_EQ(gps["default_click"], "toggle window 0 MAIN_PANEL");
    EXPECT_EQ(modules[0]["gauges"][0]["default_click"], "host sends 65564 EV_ATC");
    EXPECT_EQ(modules[1]["version"], "1.0.0.1");
    // Null here stands where the table prints "-".
    EXPECT_EQ(modules[1]["gauges"][0]["default_click"], nullptr);
    EXPECT_EQ(modules[1]["gauges"][0]["tooltips"].size(), 2u);
    EXPECT_EQ(modules[2]["file"], "/no/such/module.gau");
    EXPECT_NE(modules[2]["error"].get<std::string>().find("cannot open the file"),
              std::string::npos);
}

}  // namespace
