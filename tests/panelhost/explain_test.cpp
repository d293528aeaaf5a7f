// panelhost explain on the built Sarvek_Instr.gau: what a button with a
// parameter string shows and does, and the warnings for what designers get
// wrong, each at its column; then the errors: an unknown gauge, a missing
// file, a gauge that reads no parameters.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "explain_output.h"
#include "run_tool.h"

namespace {

using tool_tests::dist_file;
using tool_tests::parse_explain;
using tool_tests::run_panelhost;

// Drives the panelhost tool and checks its exit status and printed text, mostly from two tables of
// cases. Explain cases go through run_panelhost, then parse_explain splits the output into done
// lines and warnings to compare with the table; bad-input cases look only at the status and the
// error output. Three single tests cover what the tables leave out: the caret lines, the two ways
// to pass the string, and the heading line. Across the tests, status 0 goes with no warnings, 1
// with warnings on standard output, and 2 with a refused command. The tables are built during
// static initialisation, so the constants and helpers they use must stay defined above them.
struct ExpectedWarning {
    int column;  // as printed, from 1
    // Each phrase must occur somewhere in the message, in no set order, so a case can pin the
    // telling parts and leave the rest of the wording free.
    std::vector<std::string> phrases;
};

// One run of explain with its expected result. The expected exit status is not stored: the test
// derives it from whether warnings is empty.
struct ExplainCase {
    const char* name;
    const char* gauge;
    // nullopt passes no argument at all, while "" passes an empty one. EmptyStringOnASeatGauge and
    // NoParametersOnASeatGauge cover the two, so don't fold them together.
    std::optional<std::string> parameters;
    // Compared whole, in order and line for line, in the "label: text" form parse_explain builds.
    // One missing or extra line fails the case.
    std::vector<std::string> done;
    // Listed in the order printed, because the test pairs them by index. That matters even between
    // two warnings at the same column, as in UpperCaseLetter.
    std::vector<ExpectedWarning> warnings;
};

// A failing case names itself rather than dumping its bytes.
void PrintTo(const ExplainCase& c, std::ostream* out) {
    *out << c.name;
}

// Radios_Toggle is built with face 220 and tooltip 43910; GPS_Toggle with
// face 160 and tooltip 43911.
const std::string kRadiosAsBuilt[] = {"face: 220 (as built)",
                                      "tooltip: 43910 TOGGLE_RADIO_WINDOW (as built)"};
// Two separate lines: what happens at the first set-up, and what happens at each one after it. A
// case with a start action must still give both.
const std::string kNothingAtStart[] = {"at start: nothing", "later set-ups: nothing"};

// Builds the done lines for a Radios_Toggle case whose string leaves face and tooltip alone.
// Clicks come without their label, start lines with it: radios({"nothing"}) gives the face, the
// tooltip, "at start: nothing", "later set-ups: nothing" and "click: nothing". Cases that change
// the face or tooltip, such as FaceAndTooltip, write all their lines out instead.
std::vector<std::string> radios(std::vector<std::string> clicks,
                                std::vector<std::string> start = {kNothingAtStart[0],
                                                                  kNothingAtStart[1]}) {
    // The order of these steps is the order the tool prints in: as-built lines, then start lines,
    // then clicks. The comparison is order-sensitive, so swapping them fails every case that uses
    // radios.
    std::vector<std::string> done(std::begin(kRadiosAsBuilt), std::end(kRadiosAsBuilt));
    done.insert(done.end(), start.begin(), start.end());
    // One line for each distinct click action, in the order they run, not the order of the string:
    // "c0o0" expects the open before the close.
    for (const std::string& click : clicks) done.push_back("click: " + click);
    return done;
}

// Expected wherever a non-empty string on Radios_Toggle leaves the click line at "nothing". It
// concerns the string as a whole, so the cases put it at column 1 even when another warning points
// further in. The seat gauge cases show the contrast: with an empty string or none, the main panel
// toggle happens and nothing is warned about.
const std::string kClickDoesNothing =
    "nothing in this string acts on a click: a click does nothing (with no parameters it would "
    "toggle main panel (toggle_panel_window 0))";

// Columns count from 1 and point at the part that is wrong, not always at the command letter. In
// "oGPS_PANLE" the name starts at 2; in "oGPS_PANELT225" the letter and the nine-character name
// fill 1 to 10, so the 'T' is at 11; in "p2p5" the ignored second 'p' is at 3. Letters inside a
// misread name still count as commands: "ogps_panel" opens window 0, then its 'p' sends a step
// zero and its 'a' closes window 0 at the start.
const ExplainCase kCases[] = {
    {"ToggleByName",
     "GPS_Toggle",
     "tGPS_PANEL",
     {"face: 160 (as built)", "tooltip: 43911 TOGGLE_GPS_WINDOW (as built)", "at start: nothing",
      "later set-ups: nothing", "click: toggle window 225 (GPS_PANEL)"},
     {}},
    {"StepsDown", "Radios_Toggle", "p-3", radios({"3 × step decrease (65735)"}), {}},
    {"ANoteAfterTheMarkerIsLeftAlone",
     "Radios_Toggle",
     "p-3 # three steps down",
     radios({"3 × step decrease (65735)"}),
     {}},
    {"OpensThenClosesWhateverTheOrder",
     "Radios_Toggle",
     "c0o0",
     radios({"open window 0 (MAIN_PANEL)", "close window 0 (MAIN_PANEL)"}),
     {}},
    {"ClosesAtTheFirstSetUpOnly",
     "Radios_Toggle",
     "aOVERHEAD_PANELtOVERHEAD_PANEL",
     radios({"toggle window 250 (OVERHEAD_PANEL)"},
            {"at start: close window 250 (OVERHEAD_PANEL)", "later set-ups: nothing"}),
     {}},
    {"MisspeltWindowName",
     "Radios_Toggle",
     "oGPS_PANLE",
     radios({"open window 0 (MAIN_PANEL)"}),
     {{2,
       {"'GPS_PANLE' is not a window name: the module reads it as window 0 (MAIN_PANEL); did you "
        "mean GPS_PANEL?"}}}},
    {"LowerCaseWindowName",
     "Radios_Toggle",
     "ogps_panel",
     radios({"open window 0 (MAIN_PANEL)", "step zero (65875)"},
            {"at start: close window 0 (MAIN_PANEL)", "later set-ups: nothing"}),
     {{2,
       {"'gps_panel' is not a window name (names are upper case)", "did you mean GPS_PANEL?",
        "'p' and 'a' in it act as commands too"}}}},
    {"CutShortWindowName",
     "Radios_Toggle",
     "tOVERHEAD",
     radios({"toggle window 0 (MAIN_PANEL)"}),
     {{2, {"'OVERHEAD' is not a window name (cut short)", "did you mean OVERHEAD_PANEL?"}}}},
    {"SpaceBeforeAName",
     "Radios_Toggle",
     "o GPS_PANEL",
     radios({"open window 0 (MAIN_PANEL)"}),
     {{2, {"the space before GPS_PANEL hides the name: the module reads window 0 (MAIN_PANEL)"}}}},
    {"SpaceBeforeANumber", "Radios_Toggle", "o 225", radios({"open window 225 (GPS_PANEL)"}), {}},
    {"UpperCaseLetter",
     "Radios_Toggle",
     "T225",
     radios({"nothing"}),
     {{1, {"'T' is not a command (commands are lower case): did you mean 't'?"}},
      {1, {kClickDoesNothing}}}},
    {"UpperCaseLetterAfterAName",
     "Radios_Toggle",
     "oGPS_PANELT225",
     radios({"open window 225 (GPS_PANEL)"}),
     {{11, {"'T' is not a command (commands are lower case): did you mean 't'?"}}}},
    {"CommandAfterACommentMarker",
     "Radios_Toggle",
     "o50#c75",
     radios({"open window 50 (RADIO_STACK_PANEL)"}),
     {{5, {"'c75' comes after the comment marker '#' and is ignored"}}}},
    // A "//" note is panel.cfg's comment, which the simulator may or may
    // not hand the gauge; one after '#' is the gauge's own, left alone.
    {"PanelCfgCommentAfterTheString",
     "Radios_Toggle",
     "t50 // the radios",
     radios({"toggle window 50 (RADIO_STACK_PANEL)"}),
     {{5,
       {"in panel.cfg a '//' ends the value as a comment, and whether the simulator hands the "
        "gauge what follows is not documented; write the note after '#' instead"}}}},
    {"NoteAfterTheGaugesOwnMarker",
     "Radios_Toggle",
     "t50 # the radios",
     radios({"toggle window 50 (RADIO_STACK_PANEL)"}),
     {}},
    {"RefusedFaceSkipsTheTooltip",
     "Radios_Toggle",
     "b105hTOGGLE_GPS_WINDOW",
     radios({"nothing"}),
     {{1,
       {"face 105 is refused (the faces it takes: 100 to 300 in steps of 10): the button keeps "
        "face 220"}},
      {1, {kClickDoesNothing}},
      {5,
       {"this 'h' has no effect in this string: the refused 'b105' makes the module skip it; "
        "alone it would set the tooltip to 43911 TOGGLE_GPS_WINDOW"}}}},
    // The skipped tooltip is the one the gauge shows as built: no visible
    // difference, yet the 'h' does nothing.
    {"RefusedFaceSkipsTheTooltipItHasAlready",
     "GPS_Toggle",
     "b105hTOGGLE_GPS_WINDOWtGPS_PANEL",
     {"face: 160 (as built)", "tooltip: 43911 TOGGLE_GPS_WINDOW (as built)", "at start: nothing",
      "later set-ups: nothing", "click: toggle window 225 (GPS_PANEL)"},
     {{1, {"face 105 is refused"}},
      {5, {"this 'h' has no effect in this string: the refused 'b105' makes the module skip it"}}}},
    {"FaceAndTooltip",
     "Radios_Toggle",
     "b100hTOGGLE_GPS_WINDOW",
     {"face: 100 (was 220)", "tooltip: 43911 TOGGLE_GPS_WINDOW (was 43910 TOGGLE_RADIO_WINDOW)",
      "at start: nothing", "later set-ups: nothing", "click: nothing"},
     {{1, {kClickDoesNothing}}}},
    {"TooltipNumberTooLow",
     "Radios_Toggle",
     "h100",
     {"face: 220 (as built)", "tooltip: none (was 43910 TOGGLE_RADIO_WINDOW)", "at start: nothing",
      "later set-ups: nothing", "click: nothing"},
     {{1, {kClickDoesNothing}},
      {2,
       {"100 is below 40960, the first tooltip number: the module reads no tooltip, so the "
        "button loses its tooltip 43910 TOGGLE_RADIO_WINDOW"}}}},
    {"CutShortTooltipName",
     "Radios_Toggle",
     "hTOGGLE_GPSt50",
     {"face: 220 (as built)", "tooltip: none (was 43910 TOGGLE_RADIO_WINDOW)", "at start: nothing",
      "later set-ups: nothing", "click: toggle window 50 (RADIO_STACK_PANEL)"},
     {{2, {"'TOGGLE_GPS' is not a tooltip name (cut short)", "did you mean TOGGLE_GPS_WINDOW?"}}}},
    {"CountSoLargeAClickTakesSeconds",
     "Radios_Toggle",
     "p-99999999999",
     radios({"more than 100000 × step decrease (65735); a click would take seconds"}),
     {{1,
       {"'p-99999999999' sends more than 100000 × step decrease (65735); a click would take "
        "seconds"}}}},
    {"OnlyTheFirstCountCounts",
     "Radios_Toggle",
     "p2p5",
     radios({"2 × step increase (65734)"}),
     {{3, {"only the first 'p' counts: this one is ignored"}}}},
    {"NoWindowAfterTheLetter",
     "Radios_Toggle",
     "t",
     radios({"nothing"}),
     {{1, {"'t' reads no window (nothing follows the letter): it does nothing"}},
      {1, {kClickDoesNothing}}}},
    {"NotesBeforeAnyMarker",
     "Radios_Toggle",
     "notes only",
     radios({"2 × open window 0 (MAIN_PANEL)", "toggle window 0 (MAIN_PANEL)"}),
     {{1,
       {"'notes' is not free text: 'o' and 't' in it are commands; the 'o' reads 'tes' as window "
        "0 (MAIN_PANEL); write notes after a comment marker (# ' /)"}},
      {7, {"'only' is not free text: 'o' in it is a command"}}}},
    {"EmptyStringOnASeatGauge",
     "Seat_Down_Toggle",
     "",
     {"face: 240 (as built)", "tooltip: none (as built)", "at start: nothing",
      "later set-ups: nothing", "click: toggle main panel (toggle_panel_window 0)",
      "click: 3 × seat down (66525)"},
     {}},
    {"NoParametersOnASeatGauge",
     "Seat_Up_Toggle",
     std::nullopt,
     {"face: 250 (as built)", "tooltip: none (as built)", "at start: nothing",
      "later set-ups: nothing", "click: toggle main panel (toggle_panel_window 0)",
      "click: 3 × seat up (66524)"},
     {}},
    {"FixedEventGauge",
     "Kneeboard_Toggle",
     std::nullopt,
     {"face: 40 (as built)", "tooltip: 43923 (kneeboard) (as built)", "at start: nothing",
      "later set-ups: nothing", "click: the host sends kneeboard (65876)"},
     {}},
    {"FixedEventGaugeIgnoresItsParameters",
     "Map_Toggle",
     "tGPS_PANEL",
     {"face: 50 (as built)", "tooltip: 43919 (map) (as built)", "at start: nothing",
      "later set-ups: nothing", "click: the host sends map (66432)"},
     {{1, {"Map_Toggle runs no code: it ignores its parameters"}}}},
};

// Adds nothing to the gtest base; it exists to give the table's tests a suite name and a parameter
// type.
class ExplainCommand : public ::testing::TestWithParam<ExplainCase> {};

// Runs one table row as a real command line and checks the status, the error output, the done
// lines and the warnings in turn. The early checks use EXPECT, so a wrong status still lets the
// more telling differences below be reported.
TEST_P(ExplainCommand, SaysWhatTheGaugeDoesAndWarns) {
    const ExplainCase& c = GetParam();
    std::vector<std::string> arguments = {"explain", dist_file("Sarvek_Instr.gau"), c.gauge};
    // Tests whether a string is present, not whether it is non-empty, so "" still reaches the tool
    // as an argument.
    if (c.parameters) arguments.push_back(*c.parameters);
    auto run = run_panelhost(arguments);
    // Warnings alone turn the status to 1; the explanation is still printed in full and checked
    // below.
    EXPECT_EQ(run.status, c.warnings.empty() ? 0 : 1) << run.out << run.err;
    // Warnings belong to standard output with the explanation. The error output stays empty even
    // when the status is 1.
    EXPECT_EQ(run.err, "");

    const auto printed = parse_explain(run.out);
    EXPECT_EQ(printed.done, c.done) << run.out;
    // Must be an ASSERT: the loop below indexes both lists by the expected count, and would read
    // past the printed ones if there were fewer.
    ASSERT_EQ(printed.warnings.size(), c.warnings.size()) << run.out;
    for (size_t i = 0; i < c.warnings.size(); ++i) {
        EXPECT_EQ(printed.warnings[i].column, c.warnings[i].column) << printed.warnings[i].message;
        // A message may say more than the phrases ask for. RefusedFaceSkipsTheTooltipItHasAlready,
        // for one, checks just the opening of its face warning.
        for (const std::string& phrase : c.warnings[i].phrases)
            EXPECT_NE(printed.warnings[i].message.find(phrase), std::string::npos)
                << "warning: " << printed.warnings[i].message << "\nlacks: " << phrase;
    }
}

// The case name becomes the end of the test name, as in
// Strings/ExplainCommand.SaysWhatTheGaugeDoesAndWarns/ToggleByName. gtest therefore needs each
// name to be unique and made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Strings, ExplainCommand, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The table checks a warning's column and message; this checks how it is drawn. 'c75' starts at
// column 5 and is three characters long, so the marker is "^~~" after eight spaces: four of indent
// and four for "o50#".
TEST(ExplainCommandOutput, ShowsTheStringWithACaretUnderTheWarning) {
    auto run =
        run_panelhost({"explain", dist_file("Sarvek_Instr.gau"), "Radios_Toggle", "o50#c75"});
    const auto lines = parse_explain(run.out).lines;
    // Warnings come last in the output, so the final three lines are the message, the string and
    // its caret line, whatever the explanation above them holds.
    const std::vector<std::string> tail(lines.end() - 3, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "parameters:1:5: warning: 'c75' comes after the comment marker '#' and "
                        "is ignored",
                        "    o50#c75", "        ^~~"}));
}

// --params, as click and render take it, and the older form after the
// gauge's name say the same; both at once is refused.
TEST(ExplainCommandOutput, TakesTheStringAsAnOptionOrAfterTheGauge) {
    const std::string module = dist_file("Sarvek_Instr.gau");
    auto option = run_panelhost({"explain", module, "GPS_Toggle", "--params", "oGPS_PANLE"});
    auto positional = run_panelhost({"explain", module, "GPS_Toggle", "oGPS_PANLE"});
    // The misspelt name is chosen so that there is a warning: the comparison of outputs then
    // covers the warning and caret lines as well as the explanation.
    EXPECT_EQ(option.status, 1);
    EXPECT_EQ(option.out, positional.out);
    // The two strings are identical, which shows that giving both is refused in itself, not just
    // when they disagree.
    auto both = run_panelhost({"explain", module, "GPS_Toggle", "t225", "--params", "t225"});
    EXPECT_EQ(both.status, 2);
}

// Checks the heading line, which parse_explain keeps in lines but not in done, since it has no
// two-space indent. The text up to the first newline is compared whole, so "no parameters" can't
// be followed by an empty quoted string.
TEST(ExplainCommandOutput, NamesTheGaugeAndItsString) {
    auto with = run_panelhost({"explain", dist_file("Sarvek_Instr.gau"), "GPS_Toggle", "t225"});
    EXPECT_EQ(with.out.substr(0, with.out.find('\n')), "GPS_Toggle, parameters \"t225\"");
    auto without = run_panelhost({"explain", dist_file("Sarvek_Instr.gau"), "GPS_Toggle"});
    EXPECT_EQ(without.out.substr(0, without.out.find('\n')), "GPS_Toggle, no parameters");
}

// A command line that must be refused. The arguments include the subcommand, so the same table
// serves both explain and click.
struct BadInputCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> phrases;  // in what it printed on its error output
};

// A failing case names itself rather than dumping its bytes.
void PrintTo(const BadInputCase& c, std::ostream* out) {
    *out << c.name;
}

// The calls to dist_file and source_file run before main, so they can't rely on anything set up
// there. An empty phrase list, as in ClickNegativeTimes, asks only for status 2 and some error
// text. GaugeThatReadsNoParameters differs from FixedEventGaugeIgnoresItsParameters above: there a
// string given to Map_Toggle brings a warning and status 1, here the command is refused.
const BadInputCase kBadInput[] = {
    {"UnknownGauge",
     {"explain", dist_file("Sarvek_Instr.gau"), "GPS_Toggel", "t225"},
     {dist_file("Sarvek_Instr.gau") +
      ": no gauge named \"GPS_Toggel\"; did you mean \"GPS_Toggle\"?"}},
    {"MissingFile",
     {"explain", "/nonexistent/Panel.gau", "GPS_Toggle"},
     {"/nonexistent/Panel.gau"}},
    {"NotAModule",
     {"explain", tool_tests::source_file("README.md"), "GPS_Toggle"},
     {tool_tests::source_file("README.md")}},
    {"GaugeThatReadsNoParameters",
     {"explain", dist_file("Tavelin_Oil.gau"), "Tavelin_Oil.gau", "t225"},
     {"Tavelin_Oil.gau has a layout-610 header; only layout-800 gauges read parameters"}},
    {"ClickUnknownGauge",
     {"click", dist_file("Sarvek_Instr.gau"), "gps_toggle"},
     {"no gauge named \"gps_toggle\"; did you mean \"GPS_Toggle\"?"}},
    {"ClickNegativeTimes",
     {"click", dist_file("Sarvek_Instr.gau"), "GPS_Toggle", "--times", "-1"},
     {}},
};

class BadInput : public ::testing::TestWithParam<BadInputCase> {};

// Status 2 keeps a refused command apart from an explanation with warnings, which ends with 1.
TEST_P(BadInput, IsRefusedWithStatusTwo) {
    auto run = run_panelhost(GetParam().arguments);
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    // Not covered by the phrases: a case with none would otherwise pass with no message at all.
    EXPECT_FALSE(run.err.empty());
    for (const std::string& phrase : GetParam().phrases)
        EXPECT_NE(run.err.find(phrase), std::string::npos) << run.err << "\nlacks: " << phrase;
}

// Names follow the same gtest rules as the explain cases, giving for example
// Commands/BadInput.IsRefusedWithStatusTwo/MissingFile.
INSTANTIATE_TEST_SUITE_P(Commands, BadInput, ::testing::ValuesIn(kBadInput),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
