// panelhost list, inspect and check on modules of other authors (the
// foreign fixtures of tests/pe_fixtures): what their records hold is shown,
// "not run: imports ..." is said, damaged records are named with their
// places, and none of their code runs. Their code would leave a marker
// file in the current folder and fault, so each run is also a proof that
// panelhost ran none of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "module_copies.h"
#include "run_tool.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tool_tests::fixture_file;
using tool_tests::run_panelhost;

// A relative path, so each check looks in the current folder of the test process. It has to stay
// the name the fixtures' code would write, or the checks on it would pass and prove nothing.
constexpr const char* kMarker = "panelhost-ran-foreign-code";  // foreign_records.h

// These three are set up before main, in the order they stand here. The kCommands table below
// copies two of the paths into its rows, so they have to stay above it.
const std::string kForeign = fixture_file("fixture_foreign.gau");
const std::string kDamaged = fixture_file("fixture_foreign_damaged.gau");
const std::string kConventions = fixture_file("fixture_foreign_conventions.gau");

// Splits the output so that tests can count and index lines. The newline that ends the text adds
// no entry, while a blank line in between counts as one: "a\n\nb\n" gives three entries, and an
// empty text gives none.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// panelhost ARGS..., checked to have run none of the module's code.
tool_tests::ToolRun run_without_module_code(const std::vector<std::string>& arguments) {
    // A marker left by an earlier, aborted run would count against this one. Removing a file that
    // is not there is no error.
    fs::remove(kMarker);
    auto run = run_panelhost(arguments);
    // The checks here are EXPECTs, so after a failure the run is still returned and the caller's
    // own checks add what they find.
    EXPECT_GE(run.status, 0) << "panelhost did not exit normally\n" << run.err;
    EXPECT_FALSE(fs::exists(kMarker)) << "the module's code ran";
    // The second sign besides the marker: "the gauge's code faulted" is how panelhost reports code
    // that crashed. It may stand on either stream, so both are searched.
    for (const std::string* said : {&run.out, &run.err})
        EXPECT_EQ(said->find("faulted"), std::string::npos) << *said;
    // Cleared once more, so that a run that did leave a marker fails its own test alone and
    // litters nothing.
    fs::remove(kMarker);
    return run;
}

// The name becomes the last part of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores.
struct CommandCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::vector<std::string> phrases;  // on the standard output
};

// In these rows the status is 0 where the records can be read, even if notes say what was not
// checked, and 1 as soon as a damaged module is among the files. CheckBoth looks for a gauge of
// each file, so a check that stopped after the first would fail.
const CommandCase kCommands[] = {
    {"List",
     {"list", kForeign},
     0,
     {"5 gauges, version 2.0.0.7, not run: imports KERNEL32.dll, USER32.dll"}},
    {"ListDamaged",
     {"list", kDamaged},
     1,
     {"5 gauges (4 unreadable), version 2.0.0.7, not run: imports KERNEL32.dll, USER32.dll",
      "Intact_Button"}},
    {"Inspect", {"inspect", kForeign}, 0, {"not run: imports KERNEL32.dll, USER32.dll"}},
    {"InspectOneGauge",
     {"inspect", kForeign, "Foreign_Button"},
     0,
     {"gauge \"Foreign_Button\": layout 800, click function"}},
    {"InspectJson", {"inspect", "--json", kDamaged}, 1, {"\"runnable\": false"}},
    {"Check", {"check", kForeign}, 0, {"not checked: no-imports: not run: imports"}},
    {"CheckJson", {"check", "--json", kDamaged}, 1, {"\"severity\": \"note\""}},
    {"CheckBoth", {"check", kForeign, kDamaged}, 1, {"Foreign_Dial", "Looping_Dial"}},
};

class ForeignCommand : public testing::TestWithParam<CommandCase> {};

// The error output must be empty even where the status is 1: unreadable gauges are findings and
// belong to the report on the standard output. Only a command that cannot do its job writes to the
// other stream.
TEST_P(ForeignCommand, ShowsWhatItCanAndRunsNoCodeOfIt) {
    auto run = run_without_module_code(GetParam().arguments);
    EXPECT_EQ(run.status, GetParam().status) << run.out << run.err;
    EXPECT_EQ(run.err, "");
    for (const std::string& phrase : GetParam().phrases)
        EXPECT_NE(run.out.find(phrase), std::string::npos) << run.out << "\nlacks: " << phrase;
}

INSTANTIATE_TEST_SUITE_P(Commands, ForeignCommand, testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

// What cannot run is refused by the commands that run gauges, naming why.
TEST(ForeignModule, CommandsThatRunItsCodeRefuseIt) {
    // One row for each command that would have to call into the module. The render row names a
    // picture, so that a refusal that came too late would leave a trace on the disk.
    const std::vector<std::vector<std::string>> runs = {
        {"explain", kForeign, "Foreign_Button", "t225"},
        {"click", kForeign, "Foreign_Button"},
        {"render", kForeign, "Foreign_Dial", "-o", "/tmp/panelhost_foreign_unused.png"},
    };
    for (const auto& arguments : runs) {
        auto run = run_without_module_code(arguments);
        // Status 2, not 1: the command did not do its job, as against a report that has findings.
        // The reason is the same text that list prints after the module's version.
        EXPECT_EQ(run.status, 2) << arguments[0] << "\n" << run.out << run.err;
        EXPECT_NE(run.err.find(kForeign + ": not run: imports KERNEL32.dll, USER32.dll"),
                  std::string::npos)
            << run.err;
    }
    EXPECT_FALSE(fs::exists("/tmp/panelhost_foreign_unused.png"));
}

// Compares the whole table, spacing included; neighbouring literals join into one row, so seven
// entries are expected for five gauges. "not run" stands where only the module's code could
// answer, "unknown" where the layout is not known, and Foreign_Event shows its click in full
// because a fixed event is kept in the records.
TEST(ForeignModule, ListShowsEachGaugeFromItsRecords) {
    auto run = run_without_module_code({"list", kForeign});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(
        lines_of(run.out),
        (std::vector<std::string>{
            kForeign + ": 5 gauges, version 2.0.0.7, not run: imports KERNEL32.dll, USER32.dll",
            "  GAUGE           LAYOUT  KIND            BITMAP     TOOLTIP                  "
            "SIZE  DEFAULT CLICK",
            "  Foreign_Dial    610     classic         101 12x12  not run                  "
            "12    -",
            "  Foreign_Button  800     click function  103 10x10  43911 TOGGLE_GPS_WINDOW  "
            "10    not run",
            "  Foreign_Event   800     fixed event     103 10x10  43924 (ATC)              "
            "10    host sends 65564 EV_ATC",
            "  Foreign_Layers  800     click function  103 10x10  -                        "
            "10    not run",
            "  Foreign_Future  900     unknown layout  103 10x10  unknown                  "
            "10    unknown",
        }));
}

// Each damaged gauge is named with the record and field that lead astray
// and where they lie; the whole gauge beside them is listed as ever.
TEST(ForeignModule, ListNamesEachGaugeItCannotRead) {
    auto run = run_without_module_code({"list", kDamaged});
    ASSERT_EQ(run.status, 1) << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    // Eleven lines are the summary, the column heads, five gauge rows (2 to 6) and four
    // explanations (7 to 10). This is an ASSERT because the fixed indexes below would otherwise
    // read past the end of a shorter list.
    ASSERT_EQ(lines.size(), 11u) << run.out;
    EXPECT_NE(lines[2].find("Intact_Button  800     click function  103 10x10"), std::string::npos)
        << lines[2];
    // Rows 3 to 6 are the four unreadable gauges, which keep their places in the table with a dash
    // for the layout. Their reasons follow after the last row, in the same order.
    for (size_t i = 3; i < 7; ++i)
        EXPECT_NE(lines[i].find(" -       unreadable"), std::string::npos);
    // Searching backwards from position 0 with rfind can match only at the start, so this tests
    // how the line begins. The text stops at "0x" because the address depends on how the fixture
    // was laid out.
    const std::string cycle = "  Looping_Dial: unreadable: element 0x";
    EXPECT_EQ(lines[7].rfind(cycle, 0), 0u) << lines[7];
    EXPECT_NE(lines[7].find("(file 0x"), std::string::npos) << lines[7];
    EXPECT_NE(lines[7].find(": the list leads back up its own tree, a cycle"), std::string::npos);
    EXPECT_EQ(lines[8].rfind("  Endless_List: unreadable: MouseRect list 0x10040000 @0x10040000 "
                             "(file 0x",
                             0),
              0u)
        << lines[8];
    EXPECT_NE(lines[8].find("): no end entry within the image"), std::string::npos) << lines[8];
    EXPECT_NE(lines[9].find("Stray_Pointer: unreadable: GaugeHeader \"Stray_Pointer\" 0x"),
              std::string::npos);
    // A bad pointer is reported by the field that holds it, since the address it leads to has no
    // place in the file. The value 0x40 and the size of the record expected there follow in the
    // message.
    EXPECT_NE(lines[9].find(" field mouse_rects @0x"), std::string::npos) << lines[9];
    EXPECT_NE(lines[9].find(": 0x40 (size 0x2c) lies outside the image"), std::string::npos);
    EXPECT_NE(lines[10].find("Absurd_Needle: unreadable: NeedleElement 0x"), std::string::npos);
    EXPECT_NE(lines[10].find("calibration_count 100000 is absurd"), std::string::npos);
}

TEST(ForeignModule, CheckSaysWhatItSkipsAndWhy) {
    auto run = run_without_module_code({"check", kForeign});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    // Five lines: one note for the module, one each for Foreign_Dial, Foreign_Layers and
    // Foreign_Future, and the summary. Foreign_Button and Foreign_Event get no line of their own,
    // as the module's note already covers them.
    ASSERT_EQ(lines.size(), 5u) << run.out;
    EXPECT_EQ(lines[4], kForeign + ": ok, 5 gauges, version 2.0.0.7");
    EXPECT_EQ(lines[0], kForeign +
                            ": note: not checked: no-imports: not run: imports KERNEL32.dll, "
                            "USER32.dll; its 5 gauges (Foreign_Dial, Foreign_Button, "
                            "Foreign_Event, Foreign_Layers, Foreign_Future) checked from their "
                            "records alone");
    EXPECT_EQ(lines[1], kForeign +
                            ": Foreign_Dial: note: not checked: rect-nesting, rect-action, "
                            "rect-fields, help-id: a layout-610 gauge hands the host its "
                            "MouseRect list from on_install, module code, which is not run");
    // These lines hold an address that may change with the fixture's build, so only the text
    // before and after it is compared. ElementHeader[0.0] is the first child of the first element,
    // the same record the inspect test reaches through elements and children.
    EXPECT_EQ(lines[2].rfind(kForeign + ": Foreign_Layers: ElementHeader[0.0] @0x", 0), 0u);
    EXPECT_NE(lines[2].find("element_kind 7 is no kind this host knows"), std::string::npos);
    EXPECT_EQ(lines[3].rfind(kForeign + ": Foreign_Future: GaugeHeader @0x", 0), 0u);
    EXPECT_NE(lines[3].find("header_version 900 is no layout this host knows"), std::string::npos);

    // The text form puts four rules into Foreign_Dial's one line, while the JSON is expected to
    // give each rule its own entry. They are gathered in a set, so neither their order nor a
    // repeat matters.
    auto as_json = run_without_module_code({"check", "--json", kForeign});
    ASSERT_EQ(as_json.status, 0);
    std::set<std::string> rules;
    for (const json& entry : json::parse(as_json.out)) {
        EXPECT_EQ(entry["severity"], "note");
        EXPECT_EQ(entry["message"].get<std::string>().rfind("not checked: ", 0), 0u);
        if (entry["gauge"] == "Foreign_Dial") rules.insert(entry["rule"].get<std::string>());
    }
    EXPECT_EQ(rules,
              (std::set<std::string>{"rect-nesting", "rect-action", "rect-fields", "help-id"}));
    // Our own conventions, when asked for, name what they cannot check too.
    auto own = run_without_module_code({"check", "--own-conventions", "--json", kForeign});
    // Still 0: the extra rule is one more thing that could not be checked, a note and not an
    // error. The option adds rect-list to the four rules above.
    ASSERT_EQ(own.status, 0);
    rules.clear();
    for (const json& entry : json::parse(own.out))
        if (entry["gauge"] == "Foreign_Dial") rules.insert(entry["rule"].get<std::string>());
    EXPECT_EQ(rules, (std::set<std::string>{"rect-list", "rect-nesting", "rect-action",
                                            "rect-fields", "help-id"}));
}

// The names are kept in a vector, not a set, so the test also holds that each damaged gauge gives
// exactly one error, in the module's order. Intact_Button must give none.
TEST(ForeignModule, CheckFindsTheDamageAsReadableViolations) {
    auto run = run_without_module_code({"check", "--json", kDamaged});
    ASSERT_EQ(run.status, 1) << run.err;
    std::vector<std::string> gauges;
    for (const json& entry : json::parse(run.out)) {
        if (entry["severity"] != "error") continue;
        EXPECT_EQ(entry["rule"], "readable") << entry.dump();
        gauges.push_back(entry["gauge"]);
    }
    EXPECT_EQ(gauges, (std::vector<std::string>{"Looping_Dial", "Endless_List", "Stray_Pointer",
                                                "Absurd_Needle"}));
}

TEST(ForeignModule, InspectJsonCarriesWhatIsReadAndWhatIsNot) {
    auto run = run_without_module_code({"inspect", "--json", kForeign});
    ASSERT_EQ(run.status, 0) << run.err;
    const json d = json::parse(run.out);
    EXPECT_EQ(d["schema"], "panelhost-inspect 1");
    // The reason is kept in a field of its own, without the "not run: " that the text output puts
    // before it.
    EXPECT_EQ(d["runnable"], false);
    EXPECT_EQ(d["not_run"], "imports KERNEL32.dll, USER32.dll");
    EXPECT_EQ(d["imports"], json::parse(R"([{"name": "KERNEL32.dll", "functions": ["GetTickCount"]},
                                            {"name": "USER32.dll", "functions": ["MessageBoxA"]}])"));
    EXPECT_EQ(d["unreadable"], json::array());
    ASSERT_EQ(d["gauges"].size(), 5u);
    const json& dial = d["gauges"][0];
    EXPECT_EQ(dial["kind"], "classic");
    // An empty list alone could be taken for a gauge that has no mouse rectangles. The source
    // "install" and the reason in not_read tell the two apart: this gauge has its list handed over
    // by code that is not run.
    EXPECT_TRUE(dial["mouse_rects"]["entries"].empty());
    EXPECT_EQ(dial["mouse_rects"]["source"], "install");
    EXPECT_NE(dial["mouse_rects"]["not_read"].get<std::string>().find("not run"),
              std::string::npos);
    // Gauges stand in the order list shows them, so 3 is Foreign_Layers and 4 is Foreign_Future.
    // An element of a kind the host does not know is still shown as a plain 60-byte ElementHeader,
    // and its children are followed, down to resource_id 102 in the first of them.
    const json& layers = d["gauges"][3];
    const json& odd = layers["elements"][0]["children"][0];
    EXPECT_EQ(odd["record"], "ElementHeader");
    EXPECT_EQ(odd["size"], 60);
    EXPECT_EQ(odd["children"][0]["fields"]["resource_id"]["value"], 102);
    EXPECT_TRUE(odd.contains("not_understood"));
    // With an unknown layout the header is still shown, 48 bytes of it. The source of its mouse
    // rectangles is null, not "install", because nothing is known of where they would come from.
    const json& future = d["gauges"][4];
    EXPECT_EQ(future["layout"], 900);
    EXPECT_EQ(future["kind"], "unknown layout");
    EXPECT_EQ(future["header"]["size"], 48);
    EXPECT_TRUE(future.contains("not_understood"));
    EXPECT_TRUE(future["mouse_rects"]["source"].is_null());

    auto damaged = run_without_module_code({"inspect", "--json", kDamaged});
    ASSERT_EQ(damaged.status, 1);
    // The value is copied out on purpose: the parsed document is a temporary that ends with this
    // statement, so a reference into it would dangle.
    const json unreadable = json::parse(damaged.out)["unreadable"];
    ASSERT_EQ(unreadable.size(), 4u);
    // The index is the gauge's place in the module, not in this list: Intact_Button is 0, so the
    // first unreadable gauge has index 1.
    EXPECT_EQ(unreadable[0]["index"], 1);
    EXPECT_EQ(unreadable[0]["name"], "Looping_Dial");
    EXPECT_FALSE(unreadable[0]["file_offset"].is_null());
    EXPECT_EQ(unreadable[2]["name"], "Stray_Pointer");
    EXPECT_FALSE(unreadable[2]["file_offset"].is_null()) << "the field that holds 0x40";
}

TEST(ForeignModule, InspectingAGaugeThatCannotBeReadSaysWhy) {
    auto run = run_without_module_code({"inspect", kDamaged, "Looping_Dial"});
    // Inspecting the whole damaged module gives status 1 with the other gauges shown. Asking for
    // this gauge alone leaves nothing to show, hence status 2 and the reason on the error output.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("panelhost inspect: " + kDamaged +
                           ": the records of gauge \"Looping_Dial\" cannot be followed: element "),
              std::string::npos)
        << run.err;
}

// Records kept as another author keeps them, where ours keep conventions of
// their own (tests/pe_fixtures/fixture_foreign_conventions.c): every host
// reads them, so check holds nothing against them; with our conventions
// asked for, it names each one our modules must keep.
TEST(ForeignConventions, CheckHoldsOnlyWhatAHostReliesOn) {
    auto run = run_without_module_code({"check", kConventions});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(lines_of(run.out),
              (std::vector<std::string>{
                  kConventions + ": note: not checked: no-imports: not run: imports KERNEL32.dll, "
                                 "USER32.dll; its 5 gauges (Loose_List, Debug_Dial, Short_Header, "
                                 "No_Areas, Dim_Lamp) checked from their records alone",
                  kConventions + ": ok, 5 gauges, version 2.0.0.7"}));

    auto own = run_without_module_code({"check", "--own-conventions", "--json", kConventions});
    EXPECT_EQ(own.status, 1) << own.err;
    // A multiset, because Debug_Dial breaks reserved-zero three times and a set would fold these
    // into one. An error about a bitmap belongs to no gauge, its gauge name is empty, and so its
    // entry begins with a space.
    std::multiset<std::string> found;
    for (const json& entry : json::parse(own.out))
        if (entry["severity"] == "error")
            found.insert(entry["gauge"].get<std::string>() + " " +
                         entry["record"].get<std::string>() + " " +
                         entry["rule"].get<std::string>());
    EXPECT_EQ(found, (std::multiset<std::string>{
                         "Loose_List GaugeHeader element-list",
                         "Debug_Dial GaugeHeader reserved-zero",
                         "Debug_Dial GaugeHeader reserved-zero",
                         "Debug_Dial GaugeHeader reserved-zero",
                         "Short_Header GaugeHeader header-size",
                         "No_Areas GaugeHeader rect-list",
                         " Bitmap 201 bitmap-form",
                         " Bitmap 202 bitmap-form",
                     }))
        << own.out;
    // The palette entries Dim_Lamp's pixels do not use are left alone.
    EXPECT_EQ(own.out.find("Bitmap 203"), std::string::npos) << own.out;
    // The same check as text, for the wording that the JSON comparison above leaves out. Only
    // pieces around the addresses are looked for.
    auto text = run_without_module_code({"check", "--own-conventions", kConventions});
    EXPECT_NE(text.out.find(": Short_Header: GaugeHeader @0x"), std::string::npos);
    EXPECT_NE(text.out.find(": error: the header ends after 256 bytes, where StaticImageElement "
                            "0x"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find(": error: element_list entry 1 is 0x75626544, not the null that ends "
                            "a list of one element (the host reads only the first entry) "
                            "[element-list]"),
              std::string::npos)
        << text.out;
}

// The first column is as wide as the longest name and two spaces: 12 letters in Short_Header put
// LAYOUT at column 16, where Foreign_Button's 14 put it at 18 in the other table. A new fixture
// gauge with a longer name therefore shifts every row. No_Areas says "nothing" and not "not run",
// as its records alone settle that it takes no click.
TEST(ForeignConventions, ListNamesEveryGaugeWithItsBitmap) {
    auto run = run_without_module_code({"list", kConventions});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(
        lines_of(run.out),
        (std::vector<std::string>{
            kConventions + ": 5 gauges, version 2.0.0.7, not run: imports KERNEL32.dll, USER32.dll",
            "  GAUGE         LAYOUT  KIND            BITMAP     TOOLTIP                  SIZE "
            " DEFAULT CLICK",
            "  Loose_List    800     click function  201 16x8   43911 TOGGLE_GPS_WINDOW  16   "
            " not run",
            "  Debug_Dial    800     fixed event     202 10x10  43924 (ATC)              10   "
            " host sends 65564 EV_ATC",
            "  Short_Header  800     click function  201 16x8   -                        16   "
            " not run",
            "  No_Areas      800     no click        202 10x10  -                        10   "
            " nothing",
            "  Dim_Lamp      800     click function  203 12x6   41473 (airspeed)         12   "
            " not run",
        }));
}

// inspect shows a header as far as it goes and what ends it, and an element
// list as the host reads it.
TEST(ForeignConventions, InspectShowsWhereAShortHeaderEnds) {
    auto run = run_without_module_code({"inspect", "--json", kConventions});
    ASSERT_EQ(run.status, 0) << run.err;
    const json gauges = json::parse(run.out)["gauges"];
    ASSERT_EQ(gauges.size(), 5u);
    const json& loose = gauges[0]["header"];
    // The full header is 304 bytes, and ends_at is present only where something cuts a header
    // short, so its absence here matters as much as its presence below.
    EXPECT_EQ(loose["size"], 304);
    EXPECT_FALSE(loose.contains("ends_at"));
    EXPECT_EQ(loose["fields"]["element_list"]["leads_to"],
              "element list; the host reads its first entry, the element tree");
    const json& short_header = gauges[2]["header"];
    EXPECT_EQ(short_header["size"], 256);
    EXPECT_EQ(short_header["ends_at"].get<std::string>().rfind("StaticImageElement 0x", 0), 0u);
    // The last reserved range is cut off with the header: it begins at 96 and is 160 long, which
    // ends at 256, the size checked above.
    EXPECT_EQ(short_header["reserved"].back(),
              json({{"offset", 96}, {"size", 160}, {"zero", true}}));
    EXPECT_EQ(
        short_header["ends_at"], "StaticImageElement " + [&] {
            // Room for "0x", eight hex digits and the final null, 11 characters in all. The
            // address is taken from the gauge's own first element, which shows that the record
            // ending the header is the very one the gauge draws.
            char text[16];
            std::snprintf(text, sizeof text, "0x%x",
                          gauges[2]["elements"][0]["address"].get<uint32_t>());
            return std::string(text);
        }());
}

// panel draws each gauge as its first frame starts, and answers a misspelt
// name with the nearest gauge of the module.
TEST(ForeignConventions, PanelDrawsEachGaugeAndAnswersAMisspeltName) {
    // No --gauges option is given below, so the module has to be found beside panel.cfg. The
    // copy's file name without its ending is what stands before the "!" in each gauge line.
    tool_tests::ScratchFolder folder;
    fs::copy_file(kConventions, folder.file("Other.gau"));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before panelhost opens it.
    std::ofstream(folder.file("panel.cfg"))
        << "[Window00]\nsize_mm=200,100\n"
           "gauge00=Other!Loose_List, 0,0\ngauge01=Other!Debug_Dial, 20,0\n"
           "gauge02=Other!Short_Header, 40,0\ngauge03=Other!No_Areas, 60,0\n"
           "gauge04=Other!Dim_Lamp, 80,0\ngauge05=Other!Shor_Header, 100,0\n";
    auto run = run_without_module_code({"panel", "--json", folder.file("panel.cfg")});
    ASSERT_EQ(run.status, 1) << run.out << run.err;
    const json report = json::parse(run.out);
    // Width first, then height. A gauge name that is not in the map makes at() throw below, which
    // fails the test.
    const std::map<std::string, std::pair<int, int>> sizes = {
        {"Loose_List", {16, 8}}, {"Debug_Dial", {10, 10}}, {"Short_Header", {16, 8}},
        {"No_Areas", {10, 10}},  {"Dim_Lamp", {12, 6}},
    };
    size_t drawn = 0;
    for (const json& gauge : report["gauges"]) {
        // gauge05 is the misspelt one, which has no bitmap to compare; its error is checked at the
        // end.
        if (gauge["key"] == "gauge05") continue;
        ++drawn;
        // "not run" without a failure is the normal state for a foreign module: the gauge is drawn
        // from its records, and nothing went wrong.
        EXPECT_EQ(gauge["state"], "not run") << gauge.dump();
        EXPECT_TRUE(gauge["failure"].is_null()) << gauge.dump();
        const auto size = sizes.at(gauge["gauge"].get<std::string>());
        EXPECT_EQ(gauge["bitmap"], json({{"height", size.second}, {"width", size.first}}))
            << gauge.dump();
    }
    // Without this count the loop would also pass on a report that lists too few gauges.
    EXPECT_EQ(drawn, 5u);
    std::vector<std::string> errors;
    for (const json& finding : report["findings"])
        if (finding["severity"] == "error") errors.push_back(finding["message"]);
    // Compared as a whole list, so the misspelt name must be the only error, and it alone accounts
    // for the status of 1.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          folder.file("Other.gau") +
                          ": no gauge named \"Shor_Header\"; did you mean \"Short_Header\"?"}));
}

// A module of ours whose one gauge's records lead astray: the others are
// listed, that one named with where its records go wrong.
TEST(DamagedModule, ListShowsTheGaugesItCanRead) {
    tool_tests::ScratchFolder folder;
    tool_tests::ModuleOnDisk toggles = tool_tests::ModuleOnDisk::load("Sarvek_Instr.gau");
    // Changes only the copy in memory, which is then written under a new name. The value sits near
    // the top of the 32-bit range: adding the record's size 0x3c gives 0x10000002c, which would
    // wrap to 0x2c in 32 bits, so the range check must hold up against overflow too.
    toggles.patch_word(toggles.gauge("GPS_Toggle").element_list, 0xFFFFFFF0);
    const std::string path = folder.write("one_unreadable.gau", toggles.bytes);
    // Called directly, without the marker checks, because this module is one that panelhost may
    // run.
    auto run = run_panelhost({"list", path});
    ASSERT_EQ(run.status, 1) << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 1 + 1 + 24 + 1u) << run.out;
    EXPECT_EQ(lines[0], path + ": 24 gauges (1 unreadable), version 1.0.0.0");
    EXPECT_EQ(lines[11].rfind("  GPS_Toggle              -       unreadable", 0), 0u) << lines[11];
    // The addresses and the file offset are worked out from the loaded module, so they follow a
    // rebuild. The image range at the end is written out, and has to be adapted if the module's
    // image grows or shrinks.
    EXPECT_EQ(
        lines[26], "  GPS_Toggle: unreadable: GaugeHeader \"GPS_Toggle\" " +
                       toggles.printed(toggles.gauge("GPS_Toggle").address) +
                       " field element_list entry 0 @" +
                       toggles.printed(toggles.gauge("GPS_Toggle").element_list) + " (file " +
                       [&] {
                           char text[16];
                           std::snprintf(text, sizeof text, "0x%zx",
                                         toggles.offset(toggles.gauge("GPS_Toggle").element_list));
                           return std::string(text);
                       }() +
                       "): 0xfffffff0 (size 0x3c) lies outside the image 0x10000000..0x10012000");
}

// A gauge name that is not UTF-8, as another author's module may carry one
// in its own code page (0xE9, "é" in Windows-1252), on a gauge whose records
// lead astray besides, so that each JSON document names it: each still
// parses, the byte in it as U+FFFD.
struct ForeignNameCase {
    // The file is named without a folder, because each test makes its own scratch folder and joins
    // the two only then.
    const char* name;
    std::vector<std::string> arguments;  // the file in the folder follows
    std::string file;
    int status;
};

const ForeignNameCase kForeignNames[] = {
    {"Inspect", {"inspect", "--json"}, "Odd.gau", 1},
    {"Check", {"check", "--json"}, "Odd.gau", 1},
    {"Panel", {"panel", "--json"}, "panel.cfg", 1},
};

class ForeignName : public testing::TestWithParam<ForeignNameCase> {};

TEST_P(ForeignName, EachJsonDocumentParses) {
    tool_tests::ModuleOnDisk module = tool_tests::ModuleOnDisk::load("Sarvek_Instr.gau");
    const host::GaugeHeaderRecord& gps = module.gauge("GPS_Toggle");
    // Overwrites the first letter, so the name keeps its length and nothing else in the file
    // moves. In UTF-8 this byte opens a sequence of three, and the "P" after it cannot continue
    // one, so the name is invalid there. The record is looked up before this, while the name is
    // still whole.
    module.bytes.at(module.offset(gps.gauge_name_address)) = 0xE9;
    module.patch_word(gps.element_list, 0xFFFFFFF0);
    tool_tests::ScratchFolder folder;
    folder.write("Odd.gau", module.bytes);
    // The panel asks for the name as it was before the patch, which the module no longer carries.
    // Its report must still show the changed name to pass the last check.
    std::ofstream(folder.file("panel.cfg")) << "[Window00]\nsize_mm=100,100\n"
                                               "gauge00=Odd!GPS_Toggle, 10,10\n";

    std::vector<std::string> arguments = GetParam().arguments;
    arguments.push_back(folder.file(GetParam().file));
    auto run = run_panelhost(arguments);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    // With exceptions turned off, parse returns a discarded value on bad input, so a failure
    // prints the document instead of ending the test with an exception.
    EXPECT_FALSE(json::parse(run.out, nullptr, false).is_discarded()) << run.out;
    // The three bytes are U+FFFD in UTF-8. The escape may be followed directly by "P" because that
    // is no hex digit; a letter from A to F there would be read as part of it.
    EXPECT_NE(run.out.find("\xEF\xBF\xBDPS_Toggle"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Commands, ForeignName, testing::ValuesIn(kForeignNames),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
