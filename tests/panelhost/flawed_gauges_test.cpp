// Gauges with flaws, end to end (tests/pe_fixtures/fixture_flawed.c): one
// with no mouse rectangles (a null mouse_rects), one with no element, one
// whose click faults, beside one that works. In a panel each is a finding at
// its line and the rest of the panel runs and is drawn; the commands on one
// gauge say what is wrong and exit 2 where they cannot do their job, and
// answer for what a gauge lacks where they can.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "picture_probe.h"
#include "run_tool.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tool_tests::fixture_file;
using tool_tests::Picture;
using tool_tests::run_panelhost;

const std::string kFlawed = fixture_file("fixture_flawed.gau");
const std::string kPanel = tool_tests::source_file("tests/panelhost/flawed_panel");

std::vector<std::string> panel_arguments() {
    return {"panel",    kPanel,
            "--gauges", tool_tests::dist_folder(),
            "--gauges", std::string(GAUGE_FIXTURE_DIR)};
}

std::string fresh_folder(const std::string& name) {
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("flawed_gauges_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string();
}

const json* finding_at(const json& report, int line) {
    for (const json& f : report["findings"])
        if (f["line"] == line) return &f;
    return nullptr;
}

const json* gauge_line(const json& report, const std::string& window, const std::string& key) {
    for (const json& g : report["gauges"])
        if (g["window"] == window && g["key"] == key) return &g;
    return nullptr;
}

// Each flawed gauge is a finding at its line, of the severity its flaw
// deserves; the panel as a whole has findings (exit 1).
TEST(FlawedPanel, EachFlawIsAFindingAtItsLine) {
    std::vector<std::string> args = panel_arguments();
    args.push_back("--json");
    auto run = run_panelhost(args);
    ASSERT_EQ(run.status, 1) << run.out << run.err;
    const json report = json::parse(run.out, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << run.out;

    struct Expected {
        int line;
        const char* severity;
        const char* kind;
        const char* says;
    };
    const Expected expected[] = {
        // A note, not a warning: a gauge line was not run, and what it
        // would do is not known.
        {13, "note", "button-hides-its-window",
         "gauge01 (Plain_Button) hides Window00 (0 MAIN_PANEL), the window it sits on, when "
         "clicked, and no button on another window that could be run shows it again"},
        {14, "note", "gauge-without-mouse-rects",
         "gauge02 (fixture_flawed!No_Mouse_Button) has no mouse rectangles (its mouse_rects is "
         "null): it shows no tooltip and takes no click"},
        {15, "error", "gauge-failed", "fixture_flawed!No_Element_Button could not be drawn: "},
        {15, "error", "gauge-failed", "No_Element_Button: the gauge has no element to draw"},
        {16, "error", "gauge-failed",
         "gauge04 (Faulting_Button) fails when clicked: Faulting_Button: the gauge's code faulted "
         "(SIGSEGV at 0x1000"},
    };
    for (const Expected& e : expected) {
        const json* f = finding_at(report, e.line);
        ASSERT_TRUE(f) << "no finding at line " << e.line << "\n" << report["findings"].dump(2);
        EXPECT_EQ((*f)["severity"], e.severity) << e.line;
        EXPECT_EQ((*f)["kind"], e.kind) << e.line;
        EXPECT_NE((*f)["message"].get<std::string>().find(e.says), std::string::npos)
            << (*f)["message"];
    }
    // Besides, what the tool assumes of the windows, at [Window00]'s header
    // and said once for both: no ident= (0 assumed), drawn as plates.
    std::vector<std::string> at_the_window;
    for (const json& f : report["findings"])
        if (f["line"] == 9) at_the_window.push_back(f["severity"].get<std::string>() + " " +
                                                    f["kind"].get<std::string>());
    EXPECT_EQ(at_the_window, (std::vector<std::string>{"note ident-assumed", "note window-plate"}));
    EXPECT_EQ(report["findings"].size(), 6u) << report["findings"].dump(2);

    // Everything else runs: the gauges that work, and the one without mouse
    // rectangles, which shows no tooltip.
    for (const char* key : {"gauge00", "gauge01", "gauge02", "gauge05", "gauge06"})
        EXPECT_EQ((*gauge_line(report, "Window00", key))["state"], "running") << key;
    EXPECT_EQ((*gauge_line(report, "Window01", "gauge00"))["state"], "running");
    EXPECT_EQ((*gauge_line(report, "Window00", "gauge02"))["areas"], json::array());
    EXPECT_EQ((*gauge_line(report, "Window00", "gauge03"))["state"], "stopped");
    EXPECT_EQ((*gauge_line(report, "Window00", "gauge04"))["state"], "stopped");

    // What the buttons that work do is found by clicking them.
    std::map<std::string, std::string> does;
    for (const json& b : report["buttons"])
        does[b["window"].get<std::string>() + " " + b["key"].get<std::string>()] = b["does"];
    EXPECT_EQ(does["Window00 gauge00"], "a click toggles 225 GPS_PANEL");
    EXPECT_EQ(does["Window00 gauge01"], "a click toggles 0 MAIN_PANEL");
    EXPECT_EQ(does["Window00 gauge02"], "a click does nothing");
    EXPECT_EQ(does["Window01 gauge00"], "a click toggles 225 GPS_PANEL");
}

// The pictures are written, with and without the overlay, and every gauge
// that runs is drawn in its box over the window's plate.
TEST(FlawedPanel, EveryOtherGaugeIsDrawn) {
    for (bool overlay : {false, true}) {
        const std::string out = fresh_folder(overlay ? "overlay" : "plain");
        std::vector<std::string> args = panel_arguments();
        for (const char* more : {"-o", out.c_str(), "--json"}) args.push_back(more);
        if (overlay) args.push_back("--overlay");
        auto run = run_panelhost(args);
        ASSERT_EQ(run.status, 1) << run.out << run.err;
        const json report = json::parse(run.out, nullptr, false);
        ASSERT_FALSE(report.is_discarded()) << run.out;
        EXPECT_TRUE(fs::exists(out + "/start.png"));
        EXPECT_TRUE(fs::exists(out + "/Window01.png"));
        const Picture window = Picture::read(out + "/Window00.png");
        const tool_tests::Pixel plate = window.at(1, window.height() - 2);
        for (const char* key : {"gauge00", "gauge01", "gauge02", "gauge05", "gauge06"}) {
            const json& box = (*gauge_line(report, "Window00", key))["box"];
            const double x = box["x"].get<double>() + box["width"].get<double>() / 2;
            const double y = box["y"].get<double>() + box["height"].get<double>() / 2;
            EXPECT_GT(window.at(x, y).difference(plate), 40)
                << key << (overlay ? " with the overlay" : "") << " is not drawn";
        }
        fs::remove_all(out);
    }
}

// One row per gauge and command: the exit status and what it says (on the
// error output for status 2).
struct CommandCase {
    const char* name;
    std::vector<std::string> arguments;  // after the module's path
    int status;
    std::vector<std::string> says;
};

void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

const CommandCase kCommands[] = {
    {"ExplainWorking",
     {"explain", "Plain_Button"},
     0,
     {"click          toggle main panel (toggle_panel_window 0)"}},
    {"ExplainNoMouseRects",
     {"explain", "No_Mouse_Button"},
     0,
     {"tooltip        none (as built)",
      "click          nothing: the gauge has no mouse "
      "rectangles"}},
    // Nothing in it can be clicked; with --times 0 its set-ups alone are
    // shown, which it can do.
    {"ClickNoMouseRects",
     {"click", "No_Mouse_Button"},
     2,
     {"panelhost click: ", "gauge No_Mouse_Button has no mouse rectangles, so nothing in it "
                           "can be clicked"}},
    {"ClickNoMouseRectsSetUpOnly",
     {"click", "No_Mouse_Button", "--times", "0"},
     0,
     {"set-up 1: the host reads face 103, no tooltip (0)"}},
    {"RenderNoMouseRects",
     {"render", "No_Mouse_Button"},
     0,
     {"No_Mouse_Button: bitmap 103, drawn at 10 x 10"}},
    {"ExplainNoElement",
     {"explain", "No_Element_Button"},
     2,
     {"panelhost explain: ", "No_Element_Button: the gauge has no element to draw"}},
    {"ClickNoElement",
     {"click", "No_Element_Button"},
     2,
     {"panelhost click: ", "No_Element_Button: the gauge has no element to draw"}},
    {"RenderNoElement",
     {"render", "No_Element_Button"},
     2,
     {"panelhost render: ", "No_Element_Button: the gauge has no element to draw"}},
    {"ExplainClickFaults",
     {"explain", "Faulting_Button"},
     2,
     {"panelhost explain: ", "Faulting_Button: the gauge's code faulted (SIGSEGV at 0x1000",
      ", address 0x0)"}},
    {"ClickClickFaults",
     {"click", "Faulting_Button"},
     2,
     {"panelhost click: ", "Faulting_Button: the gauge's code faulted (SIGSEGV at 0x1000"}},
    // Drawing runs its set-up, not its click.
    {"RenderClickFaults",
     {"render", "Faulting_Button"},
     0,
     {"Faulting_Button: bitmap 103, drawn at 10 x 10"}},
    {"ListClickFaults",
     {"list"},
     1,
     {"Faulting_Button    800     click function",
      "fails: Faulting_Button: the gauge's code faulted (SIGSEGV at 0x1000"}},
};

class FlawedGaugeCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(FlawedGaugeCommand, SaysWhatIsWrongOrAnswersForWhatIsMissing) {
    const CommandCase& c = GetParam();
    std::vector<std::string> args = {c.arguments[0], kFlawed};
    args.insert(args.end(), c.arguments.begin() + 1, c.arguments.end());
    const std::string out =
        ::testing::TempDir() + "flawed_gauges_" + c.name + "_" + std::to_string(getpid()) + ".png";
    if (c.arguments[0] == "render") args.insert(args.end(), {"-o", out});
    auto run = run_panelhost(args);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    const std::string& said = c.status == 2 ? run.err : run.out;
    for (const std::string& phrase : c.says)
        EXPECT_NE(said.find(phrase), std::string::npos) << said << "\nlacks: " << phrase;
    if (c.status == 2) {
        EXPECT_EQ(said.rfind("panelhost " + c.arguments[0] + ": ", 0), 0u) << said;
    }
    EXPECT_EQ(fs::exists(out), c.arguments[0] == "render" && c.status == 0) << out;
    fs::remove(out);
}

INSTANTIATE_TEST_SUITE_P(Commands, FlawedGaugeCommand, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
