// Forms found in the panel configurations that designers ship and the
// simulator loads, one row each (panel_text_case.h): read as the simulator
// reads them, with no error, what the tool assumes said in a note or
// warning, and the structure that the later steps build on.
#include "config/panel_config.h"
#include "panel_text_case.h"

namespace host::panel {
namespace {

// A main window holding the lines given.
std::string main_window(const std::string& lines) {
    return "[Window00]\nfile=panel.bmp\n" + lines;
}

// What a gauge line should hold, without positions. The defaults let a row stop after the height
// in the usual case. Values are given in member order, so a row that sets the form must also write
// {} for the parameters before it.
struct Gauge {
    std::string module;
    std::optional<std::string> gauge;
    int x, y;
    std::optional<int> width, height;
    std::optional<std::string> parameters = std::nullopt;
    GaugeForm form = GaugeForm::module_and_gauge;
};

// The only gauge line of [Window00] reads as expected.
void expect_gauge(const PanelConfig& config, const Gauge& expected) {
    // ASSERT leaves this helper but not the lambda that called it. That does no harm while the
    // call is the last statement there; code placed after it would still run when no gauge was
    // found.
    const PanelWindow* window = config.window(0);
    ASSERT_TRUE(window && window->gauges.size() == 1) << "one gauge in [Window00]";
    const GaugeEntry& gauge = window->gauges[0];
    EXPECT_EQ(gauge.form, expected.form);
    EXPECT_EQ(gauge.module.text, expected.module);
    // Comparing optionals makes a missing part count as a result: a row that says {} fails if the
    // reader made up a value.
    EXPECT_EQ(gauge.gauge ? std::optional(gauge.gauge->text) : std::nullopt, expected.gauge);
    EXPECT_EQ(gauge.x.value, expected.x);
    EXPECT_EQ(gauge.y.value, expected.y);
    EXPECT_EQ(gauge.width ? std::optional(gauge.width->value) : std::nullopt, expected.width);
    EXPECT_EQ(gauge.height ? std::optional(gauge.height->value) : std::nullopt, expected.height);
    EXPECT_EQ(gauge.parameters ? std::optional(gauge.parameters->text) : std::nullopt,
              expected.parameters);
}

// Lets a check go on when the window is missing: the failure is recorded and an empty window
// returned, static so that the reference stays valid. Otherwise the reference points into the
// config.
const PanelWindow& window(const PanelConfig& config, int number) {
    static const PanelWindow kNone;
    const PanelWindow* found = config.window(number);
    if (!found) ADD_FAILURE() << "no window " << number;
    return found ? *found : kNone;
}

// Each row gives a name, the file's text, its findings and a check of what was read. An empty list
// of findings is a claim too: the text must raise none. The texts are built when the program
// starts, before any test runs.
const PanelTextCase kCases[] = {
    // Gauge lines.
    {"EmptyHeightBeforeParameters",
     main_window("gauge00=Maker\\Adi!EADI,  24,80,221,,CP\n"),
     {},
     [](const PanelConfig& c) {
         // An empty field keeps its place, so CP is the parameter string and is not taken for the
         // height.
         expect_gauge(c, {"Maker\\Adi", "EADI", 24, 80, 221, {}, "CP"});
     }},
    {"EmptyWidthBeforeHeight",
     main_window("gauge00=Maker!Compass, 24, 80, , 60\n"),
     {"panel/panel.cfg:3:31: note: gauge00: the width is empty, so the tool takes it from the "
      "height 60 and the gauge's aspect; the simulator's reading of an empty width is not "
      "documented"},
     [](const PanelConfig& c) {
         // The width stays absent in what was read; the tool's assumption is told in the note and
         // not written in as a value. The note points at column 31, just after the comma that
         // follows 80, where the width would have stood.
         expect_gauge(c, {"Maker", "Compass", 24, 80, {}, 60});
     }},
    {"EmptyWidthAndHeightBeforeParameters",
     main_window("gauge00=Maker!Switch, 24, 80,,,CP\n"),
     {},
     [](const PanelConfig& c) {
         // With both sizes empty there is no note, unlike the row above, where a height without a
         // width forces the tool to assume something.
         expect_gauge(c, {"Maker", "Switch", 24, 80, {}, {}, "CP"});
     }},
    {"PositionOnly",
     main_window("gauge01=DLA!logic, 0, 0\n"),
     {},
     [](const PanelConfig& c) {
         expect_gauge(c, {"DLA", "logic", 0, 0, {}, {}});
     }},
    {"PositionAndWidthInASubfolder",
     main_window("gauge00=Maker\\Overhead!OH_CPT, 816,0,441\n"),
     {},
     [](const PanelConfig& c) {
         // A folder is part of the module's text, backslash and all, and a single size is the
         // width.
         expect_gauge(c, {"Maker\\Overhead", "OH_CPT", 816, 0, 441, {}});
     }},
    {"ModuleSeveralFoldersDeep",
     main_window("gauge11=Crew2010\\Versions\\Jet767\\Gauges\\CrewJet767!Crew_Icon, "
                 "615,296,136,50\n"),
     {},
     [](const PanelConfig& c) {
         // The module keeps its whole path; only the '!' parts it from the gauge, whatever the
         // number of folders.
         expect_gauge(
             c, {"Crew2010\\Versions\\Jet767\\Gauges\\CrewJet767", "Crew_Icon", 615, 296, 136, 50});
     }},
    {"TabsBetweenFields",
     main_window("gauge00=DLA!radio_97A,\t\t\t0,\t\t0\n"),
     {},
     [](const PanelConfig& c) {
         // Tabs around a number are skipped like spaces and do not make extra fields.
         expect_gauge(c, {"DLA", "radio_97A", 0, 0, {}, {}});
     }},
    {"NamesWithSpaces",
     main_window("gauge00=Radio_Pack!Radio Nav-Comm 1, 10, 20, 180, 60\n"),
     {},
     [](const PanelConfig& c) {
         // Spaces and the hyphen stay in the name, and so does its final 1: fields end at commas,
         // not at spaces.
         expect_gauge(c, {"Radio_Pack", "Radio Nav-Comm 1", 10, 20, 180, 60});
     }},
    {"ModuleNameStartingWithDigits",
     main_window("gauge00=172Things!Avionics Switch, 10, 20\n"),
     {},
     [](const PanelConfig& c) {
         // Leading digits do not turn the module into a number.
         expect_gauge(c, {"172Things", "Avionics Switch", 10, 20, {}, {}});
     }},
    {"DottedModuleBeforeBang",
     main_window("gauge00=Maker.r001.P04!Fuel_Flow, 10, 20\n"),
     {},
     [](const PanelConfig& c) {
         // With a '!' in the line the dots before it mean nothing, so there is no split at a dot
         // and no warning.
         expect_gauge(c, {"Maker.r001.P04", "Fuel_Flow", 10, 20, {}, {}});
     }},
    {"DottedFormAfterDottedFolder",
     main_window("gauge00=Maker.v2\\Engines.N1_Left, 10, 20\n"),
     {},
     [](const PanelConfig& c) {
         // The dot in the folder name Maker.v2 does not count. The split is at the dot after the
         // last backslash, which leaves a single candidate and so needs no warning.
         expect_gauge(c, {"Maker.v2\\Engines", "N1_Left", 10, 20, {}, {}, {}, GaugeForm::dotted});
     }},
    {"DottedFormWithADottedModule",
     main_window("gauge00=Maker.r001.P04, 10, 20\n"),
     {"panel/panel.cfg:3:9: warning: gauge00: 'Maker.r001.P04' has no '!' and more than one "
      "'.'; the tool reads it in the older Module.Gauge form as module 'Maker', gauge "
      "'r001.P04', since how the simulator splits it is not documented: write Module!Gauge"},
     [](const PanelConfig& c) {
         // Two dots follow without a '!', so the split is a choice: the first dot wins and the
         // rest, r001.P04, is the gauge. Because this is an assumption, the row expects a warning
         // at column 9, where the value begins.
         expect_gauge(c, {"Maker", "r001.P04", 10, 20, {}, {}, {}, GaugeForm::dotted});
     }},

    // Window keys.
    {"WindowSizeWithOneValue",
     main_window("window_size=0.45\n"),
     {"panel/panel.cfg:3:13: note: window_size= gives one value; what the simulator makes of "
      "that is not documented, so the tool takes the height to be the same fraction of the "
      "screen, 0.45"},
     [](const PanelConfig& c) {
         const auto& size = window(c, 0).window_size;
         // The ASSERT ends this lambda if the size is absent, so the lines below never dereference
         // an empty optional.
         ASSERT_TRUE(size);
         EXPECT_DOUBLE_EQ(size->x.value, 0.45);
         EXPECT_DOUBLE_EQ(size->y.value, 0.45);
         // The height is filled in from the width here, so y_assumed is what tells a later step
         // that the file did not give it.
         EXPECT_TRUE(size->y_assumed);
     }},
    {"WindowsSideBySideFillingTheScreen",
     "[Window00]\nfile=left.bmp\nwindow_pos=0,0\nwindow_size= 0.333, 1.000\n"
     "[Window01]\nfile=middle.bmp\nwindow_pos=0.333,0\nwindow_size= 0.334, 1.000\n"
     "[Window02]\nfile=right.bmp\nwindow_pos=0.667,0\nwindow_size= 0.333, 1.000\n",
     {},
     [](const PanelConfig& c) {
         // The widths 0.333, 0.334 and 0.333 add up to the whole screen, and this last window
         // starts at 0.667 and ends at 1. Such a layout must raise no finding.
         const auto& size = window(c, 2).window_size;
         ASSERT_TRUE(size);
         EXPECT_DOUBLE_EQ(size->x.value, 0.333);
         EXPECT_DOUBLE_EQ(size->y.value, 1.0);
         EXPECT_FALSE(size->y_assumed);
     }},
    {"WindowPosAndPositionBoth",
     main_window("position=4\nwindow_pos=0.1,0.2\n"),
     {"panel/panel.cfg:3:10: note: position= is ignored: window_pos= on line 4 sets the "
      "position"},
     [](const PanelConfig& c) {
         // The ignored key is still recorded. Which of the two wins is told by the note, not by
         // dropping position= from the structure.
         EXPECT_TRUE(window(c, 0).position);
         EXPECT_TRUE(window(c, 0).window_pos);
     }},
    {"BackgroundNamesWithSpacesAndEmptyVariants",
     "[Window00]\nfile=panel 172main.bmp \nfile_1024=\nfile_1024_night=\n",
     {},
     [](const PanelConfig& c) {
         const PanelWindow& main = window(c, 0);
         ASSERT_EQ(main.backgrounds.size(), 1u) << "an empty variant names no bitmap";
         // The space inside the name is kept and the one at the end of the line is dropped.
         EXPECT_EQ(main.backgrounds[0].path.text, "panel 172main.bmp");
         // The two empty keys are kept as keys even though they give no background, so the lists
         // differ in length: three against one.
         EXPECT_EQ(main.keys.size(), 3u);
     }},
    {"EmptyBackground",
     "[Window00]\nfile=\nsize_mm=200,100\n",
     {"panel/panel.cfg:2:6: note: file= names no bitmap, so the window has no background"},
     [](const PanelConfig& c) { EXPECT_TRUE(window(c, 0).backgrounds.empty()); }},

    // Idents.
    {"IdentNamesOfUnknownNumber",
     "[Window00]\nfile=a.bmp\nident=MAIN_PANEL\n"
     "[Window01]\nfile=b.bmp\nident=MINIPANEL\n"
     "[Window02]\nfile=c.bmp\nident=MISC_POPUP_1\n"
     "[Window03]\nfile=d.bmp\nident=10000\n",
     {"panel/panel.cfg:6:7: note: the tool does not know the number of the window name "
      "'MINIPANEL', so no click of a gauge that opens, closes or toggles a window by number "
      "reaches this window here; it is stacked above the windows whose numbers are known (and 1 "
      "more like it, on line 9)"},
     [](const PanelConfig& c) {
         // Two windows have names without a known number, yet one note covers both: it stands at
         // the first and names the line of the second.
         const auto& ident = window(c, 1).ident;
         ASSERT_TRUE(ident);
         EXPECT_TRUE(ident->by_name);
         EXPECT_EQ(ident->written.text, "MINIPANEL");
         // 0 is a real ident, that of MAIN_PANEL, so an unknown number must stay empty or this
         // window would pass for the main one.
         EXPECT_EQ(ident->number, std::nullopt) << "unknown, not 0";
         EXPECT_EQ(ident->label(), "MINIPANEL (number unknown)");
         EXPECT_EQ(window(c, 3).ident->label(), "10000");
         // Known numbers come first, 0 and then 10000. The two unknown ones go above them in
         // reading order, however large the known numbers are.
         EXPECT_EQ(c.stacking_order, (std::vector<int>{0, 3, 1, 2}));
     }},
    {"SameIdentOnTwoWindows",
     "[Window00]\nfile=a.bmp\n"
     "[Window01]\nfile=b.bmp\nident=RADIO_STACK_PANEL\n"
     "[Window02]\nfile=c.bmp\nident=MINIPANEL\n"
     "[Window03]\nfile=d.bmp\nident=RADIO_STACK_PANEL\n"
     "[Window04]\nfile=e.bmp\nident=MINIPANEL\n",
     {"panel/panel.cfg:8:7: note: the tool does not know the number of the window name "
      "'MINIPANEL', so no click of a gauge that opens, closes or toggles a window by number "
      "reaches this window here; it is stacked above the windows whose numbers are known (and 1 "
      "more like it, on line 14)",
      "panel/panel.cfg:11:7: note: ident 50 RADIO_STACK_PANEL is also the ident of [Window01] on "
      "line 5; the tool assumes that a gauge that opens, closes or toggles 50 reaches every window "
      "with that ident",
      "panel/panel.cfg:14:7: note: ident MINIPANEL (number unknown) is also the ident of "
      "[Window02] on line 8; the tool assumes that a gauge that opens, closes or toggles MINIPANEL "
      "reaches every window with that ident"},
     [](const PanelConfig& c) {
         // Windows 1 and 3 share ident 50 and stay in reading order, after window 0 and before the
         // unknown names. Windows 2 and 4 come last, also in reading order.
         EXPECT_EQ(c.stacking_order, (std::vector<int>{0, 1, 3, 2, 4}));
     }},

    // Comments.
    {"CommentsOfEveryKind",
     "// Panel Configuration file\n"
     "// Written by a panel editor, 2004\n"
     ";//////////////////////////////////////\n"
     ";/ ==================== MAIN PANEL ====\n"
     "; a semicolon comment\n"
     "[Window Titles]\n"
     "Window00=Main Panel // the pilot's view\n"
     "[Window00]\n"
     "file=panel.bmp // day\n"
     "ident=MAIN_PANEL  // 0\n"
     "//gauge00=Old!Gauge, 1, 2\n"
     "   ;gauge01=Older!Gauge, 1, 2\n"
     "gauge02=M!G, 1, 2 // placed by hand\n",
     {},
     [](const PanelConfig& c) {
         const PanelWindow& main = window(c, 0);
         // The // and the space before it are cut from a file name, as they are from the ident and
         // title below.
         EXPECT_EQ(main.background()->path.text, "panel.bmp");
         EXPECT_EQ(main.ident->number, 0);
         EXPECT_EQ(main.title->text, "Main Panel");
         // Two gauge lines are commented out, one with // and one with an indented semicolon, so a
         // single gauge remains.
         ASSERT_EQ(main.gauges.size(), 1u);
         // The number comes from the key gauge02, not from the place in the list, which is 0.
         EXPECT_EQ(main.gauges[0].number, 2);
         // The comment follows the y position directly and must not be read as a further field.
         EXPECT_FALSE(main.gauges[0].parameters);
     }},

    // Sections of other parts of the simulator.
    {"VirtualCockpitSections",
     [] {
         // The lambda is called on the spot, so the row holds the finished text and not a
         // function.
         std::string text = main_window("") +
                            "[VCockpit01]\nsize_mm=512,512\npixel_size=512,512\n"
                            "texture=$VC01\nbackground_color=0,0,0\n"
                            "htmlgauge00=Maker/Screen/screen.html, 0,0,512,512\n";
         // Adds VPainting01 to VPainting14, with a leading zero below ten in the section name but
         // none in the texture name.
         for (int n = 1; n <= 14; ++n)
             text += "[VPainting" + std::string(n < 10 ? "0" : "") + std::to_string(n) +
                     "]\nsize_mm=256,256\ntexture=$Paint" + std::to_string(n) + "\n";
         return text;
     }(),
     {},
     [](const PanelConfig& c) {
         // One window, one virtual cockpit and fourteen paintings. The check also guards the
         // indexing below.
         ASSERT_EQ(c.sections.size(), 16u);
         EXPECT_EQ(c.sections[1].kind, SectionKind::virtual_cockpit);
         // Starts at 2 because the window is section 0 and the cockpit section 1.
         for (std::size_t i = 2; i < c.sections.size(); ++i)
             EXPECT_EQ(c.sections[i].kind, SectionKind::painting) << c.sections[i].name.text;
         // Neither the cockpit nor the paintings are counted as windows, though they have keys
         // such as size_mm that windows have too.
         EXPECT_EQ(c.windows.size(), 1u);
         ASSERT_EQ(c.cockpits.size(), 1u);
         EXPECT_EQ(c.cockpits[0].number, 1);
         EXPECT_TRUE(c.cockpits[0].gauges.empty()) << "an htmlgauge line is not a gauge line";
     }},
    {"ViewsColorAndDefaultView",
     main_window("") + "[Views]\nVIEW_FORWARD_WINDOWS=1,2,3,MAIN_PANEL\n"
                       "[VIEWS]\nVIEW_FORWARD_DIR=10.0, 0.0, 0.0\n"
                       "[Color]\nDay=255,255,255\nNight=200,30,30\n"
                       "[Default View]\nX=0\nY=0\nSIZE_X=8191\nSIZE_Y=6143\n",
     // The views name idents 1 to 3, which no window has.
     {"panel/panel.cfg:4:22: warning: VIEW_FORWARD_WINDOWS names ident 1, which no window of this "
      "panel has (0 MAIN_PANEL)",
      "panel/panel.cfg:4:24: warning: VIEW_FORWARD_WINDOWS names ident 2, which no window of this "
      "panel has (0 MAIN_PANEL)",
      "panel/panel.cfg:4:26: warning: VIEW_FORWARD_WINDOWS names ident 3, which no window of this "
      "panel has (0 MAIN_PANEL)"},
     [](const PanelConfig& c) {
         // [Views] and [VIEWS] stay two sections with the same kind: the names are compared
         // without regard to case, but the sections are not merged.
         ASSERT_EQ(c.sections.size(), 5u);
         EXPECT_EQ(c.sections[1].kind, SectionKind::views);
         EXPECT_EQ(c.sections[2].kind, SectionKind::views);
         // [Color] and [Default View] are known sections that the tool passes over, so they are of
         // kind skipped and raise no finding.
         for (std::size_t i = 3; i < c.sections.size(); ++i)
             EXPECT_EQ(c.sections[i].kind, SectionKind::skipped) << c.sections[i].name.text;
         ASSERT_EQ(c.views.size(), 1u) << "VIEW_FORWARD_DIR names no windows";
         // The idents that match no window are kept in the list as well; the warnings point at
         // them. MAIN_PANEL does match, since [Window00] without an ident= counts as ident 0.
         EXPECT_EQ(c.views[0].idents.size(), 4u);
     }},
    {"VirtualCockpitGaugeLines",
     main_window("") + "[VCockpit01]\ntexture=$VC01\n"
                       "gauge00=Maker\\Adi!EADI, 0, 0, 256, 256\n"
                       "gauge01=Radio!NAV, 256, 0, 256\n"
                       "gauge02=Broken!Gauge, ten, 0\n"
                       "GAUGE00=Repeat!Gauge, 0, 0\n"
                       "htmlgauge00=Maker/Screen/screen.html, 0,0,512,512\n"
                       "free text in a virtual cockpit\n"
                       "[VCockpit02]\ntexture=$VC02\ngauge00=Other, 1, 2\n",
     {"panel/panel.cfg:7:23: error: gauge02: the x position 'ten' is not a whole number",
      "panel/panel.cfg:8:1: error: 'GAUGE00' is set a second time in [VCockpit01]; the simulator "
      "reads only the first, on line 5"},
     [](const PanelConfig& c) {
         // The free text and the htmlgauge line in the first cockpit raise no finding; the two
         // expected errors come from gauge lines alone.
         ASSERT_EQ(c.cockpits.size(), 2u);
         EXPECT_EQ(c.cockpits[0].section.text, "VCockpit01");
         // Four gauge lines give two gauges: gauge02 is left out because its x position is not a
         // number, and GAUGE00 because it repeats gauge00 in other letters.
         ASSERT_EQ(c.cockpits[0].gauges.size(), 2u);
         EXPECT_EQ(c.cockpits[0].gauges[0].module.text, "Maker\\Adi");
         EXPECT_EQ(c.cockpits[0].gauges[1].width->value, 256);
         ASSERT_EQ(c.cockpits[1].gauges.size(), 1u);
         // Other has neither '!' nor '.', so the whole name is the module.
         EXPECT_EQ(c.cockpits[1].gauges[0].form, GaugeForm::module_only);
         EXPECT_TRUE(c.window(0)->gauges.empty()) << "a cockpit's gauges are not a window's";
     }},
    {"ViewsNameWindowsByIdent",
     "[Window00]\nfile=a.bmp\n"
     "[Window01]\nfile=b.bmp\nident=GPS_PANEL\n"
     "[Window02]\nfile=c.bmp\nident=MINIPANEL\n"
     "[Window03]\nfile=d.bmp\nident=10001\n"
     "[Window05]\nfile=e.bmp\nident=10005\n"
     "[VIEWS]\n"
     "VIEW_FORWARD_WINDOWS=MAIN_PANEL,GPS_PANEL,225,MINIPANEL,10001,\n"
     "view_left_windows = 10002, RADIO_STACK_PANEL ,minipanel, 10005\n"
     "VIEW_FORWARD_DIR=10.0, 0.0, 0.0\n",
     {"panel/panel.cfg:8:7: note: the tool does not know the number of the window name "
      "'MINIPANEL', so no click of a gauge that opens, closes or toggles a window by number "
      "reaches this window here; it is stacked above the windows whose numbers are known",
      "panel/panel.cfg:12:1: error: [Window05] is never loaded: the simulator stops at the first "
      "gap, [Window04] is missing",
      "panel/panel.cfg:17:21: warning: view_left_windows names ident 10002, which no window of "
      "this panel has (0 MAIN_PANEL, 225 GPS_PANEL, MINIPANEL (number unknown), 10001)",
      "panel/panel.cfg:17:28: warning: view_left_windows names ident 50 RADIO_STACK_PANEL, which "
      "no window of this panel has (0 MAIN_PANEL, 225 GPS_PANEL, MINIPANEL (number unknown), "
      "10001)",
      "panel/panel.cfg:17:47: warning: view_left_windows names ident 'minipanel', which no window "
      "of this panel has (0 MAIN_PANEL, 225 GPS_PANEL, MINIPANEL (number unknown), 10001)",
      "panel/panel.cfg:17:58: warning: view_left_windows names ident 10005, which no window of "
      "this panel has (0 MAIN_PANEL, 225 GPS_PANEL, MINIPANEL (number unknown), 10001)"},
     [](const PanelConfig& c) {
         // Two keys name windows, one of them written in lower case. VIEW_FORWARD_DIR holds a
         // direction and makes no entry.
         ASSERT_EQ(c.views.size(), 2u);
         // GPS_PANEL and 225 mean the same window but count as two, since the list follows what is
         // written. In the second view, minipanel does not match MINIPANEL, as names of unknown
         // number are compared with their case, and 10005 matches nothing because [Window05] is
         // never loaded.
         EXPECT_EQ(c.views[0].idents.size(), 5u) << "the empty field names nothing";
     }},
    {"VirtualCockpitOnly",
     "[VCockpit01]\ntexture=$VC01\npixel_size=1024,1024\n"
     "[VCockpit02]\ntexture=$VC02\n[Views]\nVIEW_FORWARD_WINDOWS=MAIN_PANEL\n",
     {"panel/panel.cfg:1:1: note: the panel has no [Window00], only a virtual cockpit "
      "([VCockpit01]), so there is no 2-D panel window to show",
      "panel/panel.cfg:7:22: note: VIEW_FORWARD_WINDOWS names ident 0 MAIN_PANEL, which no window "
      "of this panel has"},
     [](const PanelConfig& c) {
         // A panel without any window is still read without an error: both lists are empty and the
         // findings are notes. The view's unmatched ident is a note here and not a warning, as
         // there is no window it could have named.
         EXPECT_TRUE(c.windows.empty());
         EXPECT_TRUE(c.reading_order.empty());
     }},
};

// The test body is not in this file, so these rows run only in a program that also links the file
// holding it. The prefix RealFiles keeps them apart from other rows of the same suite, and the row
// names must be unique and made of letters, digits and underscores, or gtest rejects them.
INSTANTIATE_TEST_SUITE_P(RealFiles, PanelTextTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host::panel
