// panelhost panel on the example jet panel and on a small broken panel:
// the report, the findings with their lines and columns, the window graph,
// the pictures, and what stops the tool.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "mixed_panel.h"
#include "picture_probe.h"
#include "run_tool.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tool_tests::BuiltNeedle;
using tool_tests::Picture;
using tool_tests::run_panelhost;
using tool_tests::source_file;

const std::string kDist = tool_tests::dist_folder();

// ctest runs each test in a process of its own, several at once, and each
// process of the ExamplePanel suite draws the panel: one folder per process.
std::string fresh_folder(const std::string& name) {
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("panel_test_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string();
}

json run_json(std::vector<std::string> args, int expected_status) {
    args.push_back("--json");
    auto run = run_panelhost(args);
    EXPECT_EQ(run.status, expected_status) << run.err;
    return json::parse(run.out, nullptr, false);
}

const json* by_key(const json& list, const char* key, const std::string& value) {
    for (const json& item : list)
        if (item.value(key, "") == value) return &item;
    return nullptr;
}

class ExamplePanel : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        out_ = new std::string(fresh_folder("example"));
        run_ = new tool_tests::ToolRun(
            run_panelhost({"panel", source_file("examples/jet_panel"), "--gauges", kDist, "--value",
                           "airspeed=69.5", "-o", *out_, "--json"}));
        report_ = new json(json::parse(run_->out, nullptr, false));
    }
    // Each test first: panelhost drew the panel. (Checked here, not in
    // SetUpTestSuite, so that each test says what went wrong.)
    void SetUp() override {
        ASSERT_LE(run_->status, 1) << run_->err;
        ASSERT_FALSE(report_->is_discarded()) << run_->out;
    }
    static void TearDownTestSuite() {
        fs::remove_all(*out_);
        delete report_;
        delete run_;
        delete out_;
    }
    static std::string* out_;
    static tool_tests::ToolRun* run_;
    static json* report_;
};
std::string* ExamplePanel::out_ = nullptr;
tool_tests::ToolRun* ExamplePanel::run_ = nullptr;
json* ExamplePanel::report_ = nullptr;

// Every window is drawn at its background's size, the screen at start
// holds the windows open then, and nothing is wrong with the example.
TEST_F(ExamplePanel, DrawsEveryWindowAtItsBackgroundsSize) {
    EXPECT_EQ(run_->status, 0);
    const json& report = *report_;
    EXPECT_TRUE(report["findings"].empty()) << report["findings"].dump(2);
    ASSERT_EQ(report["windows"].size(), 5u);
    ASSERT_EQ(report["gauges"].size(), 29u);
    const std::pair<const char*, std::pair<int, int>> sizes[] = {{"Window00", {1024, 300}},
                                                                 {"Window01", {320, 240}},
                                                                 {"Window02", {300, 260}},
                                                                 {"Window03", {600, 160}},
                                                                 {"Window04", {220, 260}}};
    for (const auto& [section, size] : sizes) {
        const json* window = by_key(report["windows"], "section", section);
        ASSERT_TRUE(window) << section;
        EXPECT_EQ((*window)["width"], size.first) << section;
        EXPECT_EQ((*window)["height"], size.second) << section;
        Picture picture = Picture::read(report["pictures"][section]);
        EXPECT_EQ(picture.width(), size.first) << section;
        EXPECT_EQ(picture.height(), size.second) << section;
    }
    for (const auto& [section, shown] : {std::pair{"Window00", true},
                                         {"Window01", false},
                                         {"Window02", true},
                                         {"Window03", false},
                                         {"Window04", false}})
        EXPECT_EQ((*by_key(report["windows"], "section", section))["visible_at_start"], shown)
            << section;
    Picture start = Picture::read(report["start_picture"]);
    EXPECT_EQ(start.width(), 1280);
    EXPECT_EQ(start.height(), 800);
    EXPECT_EQ(report["screen"], (json{{"width", 1280}, {"height", 800}}));
}

// The screen is the one asked for, whatever shape the panel's fractions
// would suggest.
TEST(BrokenPanel, TheScreenIsTheOneGiven) {
    const std::string folder = fresh_folder("screen");
    json report = run_json({"panel", source_file("examples/jet_panel"), "--gauges", kDist,
                            "--screen", "1920x1080", "-o", folder},
                           0);
    Picture start = Picture::read(report["start_picture"]);
    EXPECT_EQ(start.width(), 1920);
    EXPECT_EQ(start.height(), 1080);
    const json& main_panel = report["windows"][0]["on_screen"];
    EXPECT_EQ(main_panel["width"], 1920);
    EXPECT_EQ(main_panel["height"], 0.46875 * 1080);
}

// Every module is found in --gauges, after the panel folder.
TEST_F(ExamplePanel, SaysWhereEachModuleWasFound) {
    ASSERT_EQ((*report_)["modules"].size(), 3u);
    for (const json& module : (*report_)["modules"]) {
        EXPECT_EQ(module["found"], kDist + "/" + module["module"].get<std::string>() + ".gau");
        EXPECT_EQ(module["tried"][0], source_file("examples/jet_panel/") +
                                          module["module"].get<std::string>() + ".gau");
    }
}

// What each click does comes from running the buttons: a sample of kinds.
TEST_F(ExamplePanel, TellsWhichButtonOpensWhichWindow) {
    const json& buttons = (*report_)["buttons"];
    auto does = [&](const std::string& window, const std::string& key) {
        for (const json& b : buttons)
            if (b["window"] == window && b["key"] == key) return b["does"].get<std::string>();
        return std::string("(no such button)");
    };
    EXPECT_EQ(does("Window00", "gauge03"), "a click toggles 225 GPS_PANEL");
    EXPECT_EQ(does("Window00", "gauge06"),
              "closes 250 OVERHEAD_PANEL at start; a click toggles 250 OVERHEAD_PANEL");
    EXPECT_EQ(does("Window01", "gauge01"),
              "a click opens 50 RADIO_STACK_PANEL, closes 225 GPS_PANEL");
    EXPECT_EQ(does("Window00", "gauge12"), "a click sends 65735 EV_STEP_DECREASE x3");
    EXPECT_EQ(does("Window00", "gauge14"), "a click sends 65564 EV_ATC");
    EXPECT_EQ(does("Window00", "gauge17"),
              "a click toggles 0 MAIN_PANEL, sends 66524 EV_SEAT_UP x3");
}

// The airspeed indicator in the main panel shows the value given, its
// needle along the calibrated direction within the gauge's box.
TEST_F(ExamplePanel, NeedlesLieOnTheirMarksInTheWindow) {
    const std::string other = fresh_folder("example_other");
    json elsewhere = run_json({"panel", source_file("examples/jet_panel"), "--gauges", kDist,
                               "--value", "airspeed=10", "-o", other},
                              0);
    const json* gauge = nullptr;
    for (const json& g : (*report_)["gauges"])
        if (g["window"] == "Window00" && g["key"] == "gauge00") gauge = &g;
    ASSERT_TRUE(gauge);
    const double x = (*gauge)["box"]["x"], y = (*gauge)["box"]["y"], w = (*gauge)["box"]["width"];
    EXPECT_EQ(w, 91);
    BuiltNeedle needle = BuiltNeedle::load("Tavelin_Airspeed_MPH.gau", 0);
    ASSERT_TRUE(needle.needle);
    Picture here = Picture::read((*report_)["pictures"]["Window00"]);
    Picture there = Picture::read(other + "/Window00.png");
    const double degrees = needle.direction(69.5), scale = w / 302;
    int samples = 0, differ = 0;
    for (double d = 0.35 * needle.tip; d <= 0.9 * needle.tip; d += 4, ++samples) {
        auto [px, py] = needle.point(degrees, d, 0, scale);
        differ += here.at(x + px, y + py).difference(there.at(x + px, y + py)) > 60;
    }
    EXPECT_GE(differ, samples * 3 / 4) << "direction " << degrees;
    fs::remove_all(other);
}

// A panel with one mistake of each kind the scene finds.
constexpr const char* kBrokenPanel = R"([Window Titles]
Window00=Main
Window01=Spare

[Window00]
size_mm=200,100
visible=1
gauge00=Sarvek_Instrr!GPS_Toggle, 10, 10, 19, 19
gauge01=Sarvek_Instr!GPS_Togle, 40, 10, 19, 19
gauge02=Sarvek_Instr!Radios_Toggle, 70, 10, 19, 19, t10000
gauge03=Sarvek_Instr!Map_Toggle, 100, 10, 19, 19
gauge04=Tavelin_Oil!Tavelin_Oil.gau, 105, 15, 40, 40

[Window01]
file=missing.bmp
size_mm=100,100
visible=0
ident=10001
)";

std::string broken_panel(const std::string& name) {
    const std::string folder = fresh_folder(name);
    std::ofstream(folder + "/panel.cfg") << kBrokenPanel;
    return folder;
}

TEST(BrokenPanel, ReportsEachMistakeAtItsLineAndColumn) {
    const std::string folder = broken_panel("broken");
    auto run = run_panelhost({"panel", folder, "--gauges", kDist, "-o", folder + "/out"});
    EXPECT_EQ(run.status, 1) << run.err;
    const std::string cfg = folder + "/panel.cfg";
    const std::string lines[] = {
        cfg +
            ":8:9: error: module \"Sarvek_Instrr\" not found: no Sarvek_Instrr.gau, .dll, .cab "
            "or XML gauge folder in " +
            folder + ", " + kDist,
        "; did you mean \"Sarvek_Instr\"?",
        cfg + ":9:22: error: " + kDist +
            "/Sarvek_Instr.gau: no gauge named \"GPS_Togle\"; did you mean \"GPS_Toggle\"?",
        cfg +
            ":10:52: warning: gauge02 (Radios_Toggle) on a click toggles window 10000, which "
            "no window of this panel has (0 MAIN_PANEL, 10001)",
        cfg + ":11:1: warning: the click area of gauge03 (Sarvek_Instr!Map_Toggle) is",
        "covered by gauge04 (Tavelin_Oil!Tavelin_Oil.gau, line 12), drawn later on top of it",
        // Two gauge lines could not be run: the claim about Window01 is hedged.
        cfg +
            ":14:1: note: Window01 (10001) is hidden at start and no button that could be run "
            "opens it; 2 gauge lines were not run",
        cfg + ":15:6: error: background " + folder + "/missing.bmp: no such file",
    };
    for (const std::string& line : lines)
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n---\n" << run.out;
    // The window with no background is still drawn, as a plate of its size_mm.
    Picture plate = Picture::read(folder + "/out/Window01.png");
    EXPECT_EQ(plate.width(), 100);
}

TEST(BrokenPanel, JsonGivesEachFindingsFileLineSeverityAndKind) {
    const std::string folder = broken_panel("broken_json");
    json report = run_json({"panel", folder, "--gauges", kDist, "-o", folder + "/out"}, 1);
    std::vector<std::tuple<int, int, std::string, std::string>> seen;
    for (const json& f : report["findings"]) {
        EXPECT_EQ(f["file"], folder + "/panel.cfg");
        EXPECT_FALSE(f["message"].get<std::string>().empty());
        seen.emplace_back(f["line"], f["column"], f["severity"], f["kind"]);
    }
    // What the tool assumes of both windows (no ident= on Window00; both are
    // plates) is said once, at the first.
    const std::vector<std::tuple<int, int, std::string, std::string>> expected = {
        {5, 1, "note", "ident-assumed"},
        {5, 1, "note", "window-plate"},
        {8, 9, "error", "module-not-found"},
        {9, 22, "error", "gauge-not-in-module"},
        {10, 52, "warning", "ident-without-window"},
        {11, 1, "warning", "click-covered"},
        {14, 1, "note", "window-never-opened"},
        {15, 6, "error", "background-unreadable"}};
    EXPECT_EQ(seen, expected);
}

// Each warning of `panelhost explain` for a line's parameter string is a
// finding at the character it concerns, counted in the cfg line (a tab
// before the string is one column), and a string given to a gauge the host
// hands none is said to be unread.
TEST(BrokenPanel, ExplainWarningsPointIntoTheParameterString) {
    const std::string folder = fresh_folder("parameters");
    std::ofstream(folder + "/panel.cfg")
        << "[Window00]\nsize_mm=200,100\n"
           "gauge00=Sarvek_Instr!GPS_Toggle,\t10, 10, 19, 19,  oGPS_PANLE\n"
           "gauge01=Tavelin_Oil!Tavelin_Oil.gau, 40, 10, 50, 50, x\n";
    const std::string cfg = folder + "/panel.cfg";
    auto run = run_panelhost({"panel", folder, "--gauges", kDist});
    EXPECT_EQ(run.status, 1) << run.err;
    const std::string expected =
        cfg +
        ":3:52: warning: gauge00 (GPS_Toggle): 'GPS_PANLE' is not a window name: the module "
        "reads it as window 0 (MAIN_PANEL); did you mean GPS_PANEL?\n"
        "gauge00=Sarvek_Instr!GPS_Toggle,\t10, 10, 19, 19,  oGPS_PANLE\n"
        "                                \t                  ^\n";
    EXPECT_NE(run.out.find(expected), std::string::npos) << run.out;

    json report = run_json({"panel", folder, "--gauges", kDist}, 1);
    std::vector<std::tuple<int, int, std::string, std::string>> seen;
    for (const json& f : report["findings"])
        seen.emplace_back(f["line"], f["column"], f["severity"], f["kind"]);
    const std::vector<std::tuple<int, int, std::string, std::string>> kinds = {
        {1, 1, "note", "window-untitled"},
        {1, 1, "note", "ident-assumed"},
        {1, 1, "note", "window-plate"},
        {3, 52, "warning", "parameter-warning"},
        {4, 53, "warning", "parameters-not-read"}};
    EXPECT_EQ(seen, kinds) << report["findings"].dump(2);
}

// What the explainer learns of the language does not depend on which gauge
// line came first: GPS_Toggle, whose own face is 160, probes it first, and a
// later line is still told that 160 is among the faces `b` takes.
TEST(BrokenPanel, FacesAreTheSameWhateverRanBefore) {
    const std::string folder = fresh_folder("faces");
    std::ofstream(folder + "/panel.cfg")
        << "[Window00]\nsize_mm=200,100\n"
           "gauge00=Sarvek_Instr!GPS_Toggle, 10, 10, 19, 19, tMAIN_PANEL\n"
           "gauge01=Sarvek_Instr!Radios_Toggle, 40, 10, 19, 19, b105\n";
    auto run = run_panelhost({"panel", folder, "--gauges", kDist});
    auto alone = run_panelhost({"explain", kDist + "/Sarvek_Instr.gau", "Radios_Toggle", "b105"});
    const std::string said = "face 105 is refused (the faces it takes: 100 to 300 in steps of 10)";
    EXPECT_NE(run.out.find(said), std::string::npos) << run.out;
    EXPECT_NE(alone.out.find(said), std::string::npos) << alone.out;
}

// Four gauge lines at one corner, two drawn and two not: with --overlay
// their keys are four strips one above another over the corner, each a
// row higher, none on another, and above them the plate again.
TEST(CrowdedPanel, KeysAtOneCornerStandOneAboveAnother) {
    const std::string folder = fresh_folder("crowded");
    std::ofstream(folder + "/panel.cfg") << "[Window00]\nsize_mm=200,200\n"
                                            "gauge00=Sarvek_Instr!GPS_Toggle, 60, 80, 19, 19\n"
                                            "gauge01=Sarvek_Instr!Map_Toggle, 60, 80, 38, 38\n"
                                            "gauge02=Nowhere!Gauge, 60, 80, 60, 60\n"
                                            "gauge03=Sarvek_Instr!GPS_Togle, 60, 80, 30, 30\n";
    auto run = run_panelhost({"panel", folder, "--gauges", kDist, "--overlay", "-o", folder});
    ASSERT_EQ(run.status, 1) << run.err;
    Picture picture = Picture::read(folder + "/Window00.png");
    // The strip's top left, where no letter is: the plate darkened.
    const auto strip_at = [&](double top) { return picture.at(60.5, top + 0.5).r < 50; };
    for (double top : {67, 54, 41, 28}) EXPECT_TRUE(strip_at(top)) << "no key at " << top;
    EXPECT_FALSE(strip_at(15));
    fs::remove_all(folder);
}

// A grouped note keeps every place it stands for in the JSON, though the
// text names ten; and every finding, of every kind a panel of every kind
// of module gives, names a line.
TEST(Findings, AGroupedNoteKeepsEveryLineAndEveryFindingNamesOne) {
    const std::string folder = fresh_folder("grouped");
    std::string text;
    for (int n = 0; n < 12; ++n)
        text += "[Window" + std::string(n < 10 ? "0" : "") + std::to_string(n) +
                "]\nsize_mm=100,100\nident=" + std::to_string(100 + n) + "\n";
    std::ofstream(folder + "/panel.cfg") << text;
    json report = run_json({"panel", folder}, 0);
    const json* untitled = nullptr;
    for (const json& f : report["findings"])
        if (f["kind"] == "window-untitled") untitled = &f;
    ASSERT_TRUE(untitled) << report["findings"].dump(2);
    EXPECT_EQ((*untitled)["line"], 1);
    std::vector<int> lines;
    for (const json& place : (*untitled)["also"]) lines.push_back(place["line"]);
    EXPECT_EQ(lines, (std::vector<int>{4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34}));
    auto run = run_panelhost({"panel", folder});
    EXPECT_NE(run.out.find("(and 11 more like it, on lines 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, "
                           "...)"),
              std::string::npos)
        << run.out;

    tool_tests::MixedPanel mixed("lines");
    std::set<std::string> kinds;
    for (const std::string& panel : {mixed.panel(), broken_panel("lines")}) {
        json findings = run_json({"panel", panel, "--gauges", kDist}, 1)["findings"];
        for (const json& f : findings) {
            EXPECT_GE(f["line"].get<int>(), 1) << f.dump();
            EXPECT_GE(f["column"].get<int>(), 1) << f.dump();
            kinds.insert(f["kind"]);
        }
    }
    EXPECT_GE(kinds.size(), 18u) << "kinds seen: " << json(kinds).dump();
}

// The panel folder comes first: a copy of a module there wins over --gauges,
// and the designer is told of the other one.
TEST(ModuleSearch, APanelFolderCopyWinsAndTheOtherIsNamed) {
    const std::string folder = fresh_folder("two_places");
    fs::copy_file(kDist + "/Sarvek_Instr.gau", folder + "/sarvek_instr.GAU");
    std::ofstream(folder + "/panel.cfg")
        << "[Window00]\nsize_mm=100,100\ngauge00=Sarvek_Instr!GPS_Toggle, 0, 0\n";
    auto run = run_panelhost({"panel", folder + "/panel.cfg", "--gauges", kDist});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.out.find("tried " + folder + "/sarvek_instr.GAU  <- found"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(":3:9: warning: Sarvek_Instr.gau is also in " + kDist +
                           "/Sarvek_Instr.gau; the simulator loads " + folder +
                           "/sarvek_instr.GAU, found first"),
              std::string::npos)
        << run.out;
}

struct BadPanel {
    const char* name;
    std::vector<std::string> args;  // after "panel"
    std::string message;
};

void PrintTo(const BadPanel& c, std::ostream* out) {
    *out << c.name;
}

class PanelBadInput : public ::testing::TestWithParam<BadPanel> {};

TEST_P(PanelBadInput, NamesTheProblemAndExitsTwo) {
    auto run = run_panelhost([&] {
        std::vector<std::string> args = {"panel"};
        args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
        return args;
    }());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Panel, PanelBadInput,
    ::testing::Values(BadPanel{"MissingFolder", {"/nonexistent/panel"}, "/nonexistent/panel"},
                      BadPanel{"FolderWithoutPanelCfg", {GAUGE_DIST_DIR}, "holds no panel.cfg"},
                      BadPanel{"UnwritableOutput",
                               {GAUGE_SOURCE_DIR "/examples/jet_panel", "-o", "/proc/no_such_dir"},
                               "/proc/no_such_dir: cannot make the output folder"},
                      BadPanel{"BadValue",
                               {GAUGE_SOURCE_DIR "/examples/jet_panel", "--value", "airsped=3"},
                               "did you mean airspeed?"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
