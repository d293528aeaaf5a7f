// Small panels run through the panel layer in this process (run_panel: the
// scene, the session and its report), each row with the exact findings it
// must give: where gauges and windows lie against what holds them (and the
// fix of a gauge that fits once moved in), the virtual cockpit's gauge
// lines, the views, what the tool assumes of each window, a picture or a
// finding for every window, and a button that hides its own window for good.
#include "panel/panel_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "run_tool.h"

namespace host::panel {
namespace {

namespace fs = std::filesystem;

struct RunCase {
    const char* name;
    std::string text;
    // Findings as "line:column: severity: message", the folder written FOLDER.
    std::vector<std::string> findings;
    void (*report_is)(const PanelReport&) = nullptr;  // EXPECTs on the report
    PixelSize screen = kDefaultScreen;
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

// A panel folder of the test's own, with the example panel's backgrounds:
// main_panel.bmp is 1024 x 300, gps.bmp 320 x 240.
class PanelFolder {
  public:
    explicit PanelFolder(const std::string& name)
        : path_(fs::path(::testing::TempDir()) /
                ("panel_run_" + name + "_" + std::to_string(getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
        for (const char* bmp : {"main_panel.bmp", "gps.bmp"})
            fs::copy_file(tool_tests::source_file(std::string("examples/jet_panel/") + bmp),
                          path_ / bmp);
    }
    ~PanelFolder() { fs::remove_all(path_); }
    std::string write(const std::string& text) const {
        std::ofstream(path_ / "panel.cfg") << text;
        return path_.string();
    }
    std::string path() const { return path_.string(); }

  private:
    fs::path path_;
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

std::string headline(const Finding& f, const std::string& folder) {
    std::string text = format_finding(f);
    text = text.substr(0, text.find('\n'));
    text = replaced(text, folder + "/panel.cfg:", "");
    return replaced(text, folder, "FOLDER");
}

class PanelRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(PanelRunTest, FindsWhatTheRowSays) {
    const RunCase& c = GetParam();
    PanelFolder folder(c.name);
    auto run = run_panel({folder.write(c.text), {tool_tests::dist_folder()}, std::nullopt},
                         {{}, c.screen});
    ASSERT_TRUE(run) << run.error().text();
    std::vector<std::string> seen;
    for (const ReportFinding& f : run->report.findings)
        seen.push_back(headline(f.finding, folder.path()));
    EXPECT_EQ(seen, c.findings);
    if (c.report_is) c.report_is(run->report);
}

const ReportWindow& window(const PanelReport& report, const std::string& section) {
    for (const ReportWindow& w : report.windows)
        if (w.section == section) return w;
    ADD_FAILURE() << "no " << section;
    return report.windows.front();
}

// The fixes of the report's findings that set a part of a gauge line, in
// the findings' order: "Window00 gauge03 x=978".
std::vector<std::string> gauge_fixes(const PanelReport& report) {
    std::vector<std::string> out;
    for (const ReportFinding& f : report.findings) {
        if (!f.finding.fix) continue;
        for (const Edit& edit : f.finding.fix->edits)
            if (const auto* set = std::get_if<SetGaugeField>(&edit))
                out.push_back(set->section + " " + set->key + " " +
                              std::string(gauge_field_name(set->field)) + "=" + set->value);
    }
    return out;
}

// A main window of 1280 x 410 units over main_panel.bmp, with the lines given.
std::string main_window(const std::string& lines) {
    return "[Window Titles]\nWindow00=Main\n\n[Window00]\nfile=main_panel.bmp\nsize_mm=1280,410\n"
           "ident=MAIN_PANEL\n" +
           lines;
}

// The buttons of the rows about where gauges lie send a step event (p1):
// without a parameter string a click would hide the main window, which is
// a finding of its own.
const RunCase kCases[] = {
    {"GaugesPastTheRightAndBottomEdges",
     main_window("gauge00=Sarvek_Instr!GPS_Toggle, 1270, 10, 41, 19, p1\n"
                 "gauge01=Sarvek_Instr!GPS_Toggle, 10, 400, 19, 19, p1\n"
                 "gauge02=Sarvek_Instr!GPS_Toggle, 100, 391, 19, 19, p1\n"
                 "gauge03=Tavelin_Oil, 1200, 100\n"),
     {"8:44: warning: gauge00 (Sarvek_Instr!GPS_Toggle) reaches 31 units past the right edge of "
      "[Window00] (1280 x 410 units), which clips it there",
      "9:47: warning: gauge01 (Sarvek_Instr!GPS_Toggle) reaches 9 units past the bottom edge of "
      "[Window00] (1280 x 410 units), which clips it there",
      // Without w and h the gauge has its bitmap's size, 302 x 302 units.
      "11:22: warning: gauge03 (Tavelin_Oil) reaches 222 units past the right edge of [Window00] "
      "(1280 x 410 units), which clips it there"},
     // Each moved inside the edge it reaches past, its size as written.
     [](const PanelReport& r) {
         EXPECT_EQ(gauge_fixes(r),
                   (std::vector<std::string>{"Window00 gauge00 x=1239", "Window00 gauge01 y=391",
                                             "Window00 gauge03 x=978"}));
     }},
    {"GaugeLargerThanItsWindow",
     main_window("gauge00=Tavelin_Oil!Tavelin_Oil.gau, 100, 0, 115, 441\n"
                 "gauge01=Tavelin_Oil!Tavelin_Oil.gau, 0, 0, 1300\n"),
     {"8:51: warning: gauge00 (Tavelin_Oil!Tavelin_Oil.gau) is 441 units high, taller than "
      "[Window00] (1280 x 410 units), which clips it",
      // Its height follows its aspect: 1300 too, said at y, since no h is written.
      "9:41: warning: gauge01 (Tavelin_Oil!Tavelin_Oil.gau) is 1300 units high, taller than "
      "[Window00] (1280 x 410 units), which clips it",
      "9:44: warning: gauge01 (Tavelin_Oil!Tavelin_Oil.gau) is 1300 units wide, wider than "
      "[Window00] (1280 x 410 units), which clips it"},
     // Moved or made smaller: more than one way out, so no fix.
     [](const PanelReport& r) { EXPECT_TRUE(gauge_fixes(r).empty()); }},
    {"NegativePositionsAndWhollyOutside",
     main_window("gauge00=Tavelin_Oil!Tavelin_Oil.gau, -41, 10, 115, 115\n"
                 "gauge01=Sarvek_Instr!GPS_Toggle, 200, -2, 19, 19, p1\n"
                 "gauge02=Sarvek_Instr!GPS_Toggle, -1, -1, 19, 19, p1\n"
                 "gauge03=Sarvek_Instr!GPS_Toggle, -41, 10, 19, 19, p1\n"
                 "gauge04=Sarvek_Instr!GPS_Toggle, 600, 410, 19, 19, p1\n"),
     {"8:38: warning: gauge00 (Tavelin_Oil!Tavelin_Oil.gau) starts at -41, 41 units before the "
      "left edge of [Window00] (1280 x 410 units), which clips it there",
      "9:39: warning: gauge01 (Sarvek_Instr!GPS_Toggle) starts at -2, 2 units before the top edge "
      "of [Window00] (1280 x 410 units), which clips it there",
      "10:34: warning: gauge02 (Sarvek_Instr!GPS_Toggle) starts at -1, 1 unit before the left "
      "edge of [Window00] (1280 x 410 units), which clips it there",
      "10:38: warning: gauge02 (Sarvek_Instr!GPS_Toggle) starts at -1, 1 unit before the top "
      "edge of [Window00] (1280 x 410 units), which clips it there",
      "11:34: warning: gauge03 (Sarvek_Instr!GPS_Toggle) lies wholly outside [Window00] (1280 x "
      "410 units), before its left edge, so the simulator never shows it",
      "12:39: warning: gauge04 (Sarvek_Instr!GPS_Toggle) lies wholly outside [Window00] (1280 x "
      "410 units), past its bottom edge, so the simulator never shows it"},
     // Moved to the edge it starts before; one never seen may be meant
     // for another window, so it has no fix.
     [](const PanelReport& r) {
         EXPECT_EQ(gauge_fixes(r),
                   (std::vector<std::string>{"Window00 gauge00 x=0", "Window00 gauge01 y=0",
                                             "Window00 gauge02 x=0", "Window00 gauge02 y=0"}));
     }},
    {"UnitsAreTheBackgroundsPixelsWithoutSizeMm",
     "[Window Titles]\nWindow00=Main\n[Window00]\nfile=main_panel.bmp\nident=0\n"
     "gauge00=Sarvek_Instr!GPS_Toggle, 1020, 10, 19, 19, p1\n",
     {"6:44: warning: gauge00 (Sarvek_Instr!GPS_Toggle) reaches 15 units past the right edge of "
      "[Window00] (1024 x 300, its background's pixels), which clips it there"},
     [](const PanelReport& r) {
         EXPECT_EQ(gauge_fixes(r), (std::vector<std::string>{"Window00 gauge00 x=1005"}));
     }},
    {"AGaugeOfUnknownSizeIsMarkedWithAStandIn",
     main_window("gauge00=Nowhere!Gauge, 10, 10\n"
                 "gauge01=Nowhere!Gauge, 100, 10, 30\n"
                 "gauge02=Nowhere!Gauge, 1275, 10\n"
                 "gauge03=Nowhere!Gauge, 1290, 10\n"),
     {"8:9: error: module \"Nowhere\" not found: no Nowhere.gau, .dll, .cab or XML gauge folder "
      "in FOLDER, " +
          tool_tests::dist_folder(),
      "8:30: note: gauge00 (Nowhere!Gauge) gives no width and height, and its module is not "
      "found to take its size from: the tool marks its place with a box of 20 x 20 units (and 3 "
      "more like it, on lines 9, 10, 11)",
      // A size the tool stood in for says nothing of where the gauge ends;
      // a position past the edge does.
      "11:24: warning: gauge03 (Nowhere!Gauge) lies wholly outside [Window00] (1280 x 410 "
      "units), past its right edge, so the simulator never shows it"}},
    {"WindowsPastTheScreen",
     "[Window Titles]\nWindow00=Main\nWindow01=GPS\nWindow02=Wide\n"
     "[Window00]\nfile=main_panel.bmp\nident=0\nposition=8\n"
     "[Window01]\nfile=gps.bmp\nident=GPS_PANEL\nwindow_pos=0.9,0.5\n"
     "[Window02]\nfile=gps.bmp\nident=10000\nwindow_size_ratio=4.5\n",
     {"12:12: warning: [Window01] reaches 192 pixels past the right edge of the 1280 x 800 "
      "screen: it lies at 1152, 400, 320 x 240, its picture's size",
      "13:1: warning: [Window02] reaches 160 pixels past the right edge of the 1280 x 800 screen: "
      "it lies at 0, 0, 1440 x 1080, its picture's size times window_size_ratio",
      "13:1: warning: [Window02] reaches 280 pixels past the bottom edge of the 1280 x 800 "
      "screen: it lies at 0, 0, 1440 x 1080, its picture's size times window_size_ratio"}},
    {"TheScreenIsTheOneGiven",
     "[Window Titles]\nWindow00=Main\n[Window00]\nfile=main_panel.bmp\nident=0\n",
     {"3:1: warning: [Window00] reaches 424 pixels past the right edge of the 600 x 400 screen: "
      "it lies at 0, 0, 1024 x 300, its picture's size"},
     nullptr,
     {600, 400}},
    {"VirtualCockpitGaugeLinesAreChecked",
     main_window("") + "[VCockpit01]\ntexture=$VC01\n"
                       "gauge00=Sarvek_Instr!GPS_Toggle, 0, 0, 100, 100\n"
                       "gauge01=Sarvek_Instr!GPS_Togle, 0, 0, 100, 100\n"
                       "gauge02=Sarvek_Instrr!GPS_Toggle, 0, 0\n"
                       "gauge03=Tavelin_Oil, 5000, 5000\n",
     {"11:22: error: " + tool_tests::dist_folder() +
          "/Sarvek_Instr.gau: no gauge named \"GPS_Togle\"; did you mean \"GPS_Toggle\"?",
      "12:9: error: module \"Sarvek_Instrr\" not found: no Sarvek_Instrr.gau, .dll, .cab or XML "
      "gauge folder in FOLDER, " +
          tool_tests::dist_folder() + "; did you mean \"Sarvek_Instr\"?"},
     [](const PanelReport& r) {
         ASSERT_EQ(r.cockpits.size(), 1u);
         std::vector<std::string> states;
         for (const ReportCockpitGauge& g : r.cockpits[0].gauges) states.push_back(g.state);
         EXPECT_EQ(states, (std::vector<std::string>{"found", "gauge not found", "module not found",
                                                     "found"}));
         EXPECT_TRUE(r.gauges.empty()) << "nothing of it is drawn or run";
         ASSERT_EQ(r.modules.size(), 3u) << "its modules are looked for";
         // The names meant, on the cockpit's own lines.
         EXPECT_EQ(gauge_fixes(r),
                   (std::vector<std::string>{"VCockpit01 gauge01 gauge=GPS_Toggle",
                                             "VCockpit01 gauge02 module=Sarvek_Instr"}));
     }},
    {"WhatTheToolAssumesOfEachWindow",
     "[Window Titles]\nWindow01=Plate\n"
     "[Window00]\nfile=main_panel.bmp\n"
     "[Window01]\nsize_mm=100,50\nident=10000\nbackground_color=30,60,90\n"
     "[Window02]\nsize_mm=100,50\nident=10001\nwindow_pos=0.5,0.5\n",
     {"3:1: note: [Window00] has no title: no Window00= line in [Window Titles], which names the "
      "windows in the simulator's view menu (and 1 more like it, on line 9)",
      "3:1: note: [Window00] has no ident=, so the tool assumes it is 0 MAIN_PANEL: gauges that "
      "open, close or toggle 0 reach it, and it is stacked with the main panel",
      "5:1: note: [Window01] has no background bitmap to draw, so the tool draws it as a plate of "
      "its size_mm, in its background_color= where one is given (pure black see-through, as in a "
      "bitmap), grey otherwise: how the simulator fills such a window is not documented (and 1 "
      "more like it, on line 9)"},
     [](const PanelReport& r) {
         EXPECT_EQ(window(r, "Window00").drawn, "background");
         EXPECT_EQ(window(r, "Window01").drawn, "plate");
         EXPECT_FALSE(window(r, "Window00").ident_written);
     }},
    // A button that hides the window it sits on cannot be clicked again;
    // only a button on another window brings that window back.
    {"AButtonHidingItsOwnWindowWithNoWayBack",
     replaced(main_window("gauge00=Sarvek_Instr!Seat_Up_Toggle, 10, 10, 19, 19\n"
                          "gauge01=Sarvek_Instr!GPS_Toggle, 40, 10, 19, 19, tGPS_PANEL\n"),
              "Window00=Main\n", "Window00=Main\nWindow01=GPS\n") +
         "[Window01]\nfile=gps.bmp\nident=GPS_PANEL\nvisible=1\n"
         // Closed by its own button, opened again by the main window's.
         "gauge00=Sarvek_Instr!Close_Subpanel, 10, 10, 19, 19, cGPS_PANEL\n"
         // Toggled and opened again in one click: it stays open.
         "gauge01=Sarvek_Instr!GPS_Toggle, 40, 10, 19, 19, tGPS_PANELoGPS_PANEL\n",
     {"9:1: warning: gauge00 (Seat_Up_Toggle) hides Window00 (0 MAIN_PANEL), the window it sits "
      "on, when clicked, and no button on another window shows it again: it can still be shown "
      "from the simulator's view menu or with Shift+1"}},
    // The main window's close is undone by the GPS window's toggle; the
    // radio stack's own close button is the only one that reaches it.
    {"AButtonHidingItsOwnWindowThatAnotherWindowShows",
     "[Window Titles]\nWindow00=Main\nWindow01=GPS\nWindow02=Radios\n"
     "[Window00]\nfile=main_panel.bmp\nident=MAIN_PANEL\n"
     "gauge00=Sarvek_Instr!Show_Yoke, 10, 10, 19, 19, cMAIN_PANEL\n"
     "[Window01]\nfile=gps.bmp\nident=GPS_PANEL\n"
     "gauge00=Sarvek_Instr!Compass_Toggle, 10, 10, 19, 19, tMAIN_PANEL\n"
     "[Window02]\nfile=gps.bmp\nident=RADIO_STACK_PANEL\n"
     "gauge00=Sarvek_Instr!Close_Subpanel, 10, 10, 19, 19, cRADIO_STACK_PANEL\n",
     {"16:53: warning: gauge00 (Close_Subpanel) hides Window02 (50 RADIO_STACK_PANEL), the window "
      "it sits on, when clicked, and no button on another window shows it again: it can still be "
      "shown from the simulator's view menu or with Shift+3"}},
    // Whether another window's button shows it is not known while a gauge
    // line was not run: a note, which says so.
    {"AButtonHidingItsOwnWindowWhileAGaugeWasNotRun",
     main_window("gauge00=Sarvek_Instr!Seat_Down_Toggle, 10, 10, 19, 19\n"
                 "gauge01=Nowhere!Gauge, 40, 10, 19, 19\n"),
     {"8:1: note: gauge00 (Seat_Down_Toggle) hides Window00 (0 MAIN_PANEL), the window it sits "
      "on, when clicked, and no button on another window that could be run shows it again: it "
      "can still be shown from the simulator's view menu or with Shift+1 (1 gauge line was not "
      "run)",
      "9:9: error: module \"Nowhere\" not found: no Nowhere.gau, .dll, .cab or XML gauge folder "
      "in FOLDER, " +
          tool_tests::dist_folder()}},
    // Every window has a picture, or a finding that says why it has none.
    {"EveryWindowIsDrawnOrSaysWhyNot",
     "[Window Titles]\nWindow00=Main\nWindow01=A\nWindow02=B\nWindow03=C\nWindow04=D\n"
     "[Window00]\nfile=missing.bmp\nsize_mm=1024\nident=0\n"
     "[Window01]\nsize_mm=300\nident=1\n"
     "[Window02]\nfile=gone.bmp\nsize_mm=300,200\nident=2\nbackground_color=0,0,0\n"
     "[Window03]\nfile_1024=main_panel.bmp\nident=3\n"
     "[Window04]\nident=4\n",
     {"8:6: error: background FOLDER/missing.bmp: no such file; without it the window is not "
      "drawn: size_mm= gives only a width, and no background bitmap gives the height",
      "12:9: warning: size_mm= gives only a width, and [Window01] has no background whose shape "
      "would give the height",
      "14:1: note: [Window02] has no background bitmap to draw, so the tool draws it as a plate "
      "of its size_mm, in its background_color= where one is given (pure black see-through, as in "
      "a bitmap), grey otherwise: how the simulator fills such a window is not documented",
      "15:6: error: background FOLDER/gone.bmp: no such file; the window is drawn as a plate of "
      "its size_mm",
      "19:1: warning: [Window03] is not drawn: the tool draws a window at the size of its file= "
      "bitmap, or of its size_mm=, and it has neither (file_1024= is the bitmap for another "
      "screen)",
      "22:1: warning: [Window04] has neither a background (file=) nor a size (size_mm=), so the "
      "simulator has nothing to size it by"},
     [](const PanelReport& r) {
         for (const ReportWindow& w : r.windows) {
             SCOPED_TRACE(w.section);
             EXPECT_NE(w.drawn.has_value(), w.not_drawn.has_value());
             if (w.not_drawn) {
                 EXPECT_EQ(w.width, 0);
                 EXPECT_TRUE(std::any_of(r.findings.begin(), r.findings.end(),
                                         [&](const ReportFinding& f) {
                                             return f.window == w.section &&
                                                    f.finding.severity != Severity::note;
                                         }))
                     << "no finding says why it is not drawn";
             }
         }
         EXPECT_EQ(window(r, "Window02").drawn, "plate");
     }},
};

INSTANTIATE_TEST_SUITE_P(Panels, PanelRunTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host::panel
