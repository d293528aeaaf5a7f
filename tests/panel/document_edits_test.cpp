// Edits of a panel.cfg: each changes only the bytes of what it addresses,
// new text in the style around it and the file's encoding, and an edit
// that finds another value than it expects, or would not read back, is
// refused with a message.
#include "config/document_edits.h"

#include <gtest/gtest.h>

namespace host::panel {
namespace {

// Feeds whole panel.cfg texts through PanelDocument::read and apply_edits and compares the outcome
// byte for byte. The rows of four tables share one parameterized test body, which takes a row as a
// refusal when its error text is set and as a success otherwise. A success with a single edit is
// also checked against the replacement that apply_edits reports, whose span counts bytes of the
// text before the edit. Two tests stand outside the tables: one builds full files in loops to
// reach the numbering limits, the other calls fix_replacement to join two edits into one.
struct EditCase {
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only letters, digits and underscores, or googletest rejects it.
    const char* name;
    // Raw bytes, with line ends and encoding as on disk. They must read as a document even in a
    // row that expects a refusal, since the test stops when read fails.
    std::string before;
    std::vector<Edit> edits;
    // Left empty in rows that expect a refusal, where it is not compared.
    std::string after;       // the file after the edits, when they apply
    std::string error = {};  // else the refusal, after "panel.cfg: "
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EditCase.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

// Keeps no state: the test reads each row into a document of its own, so rows cannot affect one
// another.
class EditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditTest, ChangesOnlyWhatItAddresses) {
    const EditCase& c = GetParam();
    // A gauge line that cannot be parsed does not fail the read: the row with "ten" as its x
    // position gets past this and is refused by apply_edits.
    auto document = PanelDocument::read(c.before, "panel.cfg");
    ASSERT_TRUE(document) << document.error().text();
    auto edited = apply_edits(*document, c.edits);
    // The message alone chooses the branch, so a row that forgets it is taken as a success and
    // compared with its after text.
    if (!c.error.empty()) {
        // The bytes are printed only when the edit went through against expectation, which is also
        // the only time that edited may be dereferenced here.
        ASSERT_FALSE(edited) << edited->bytes;
        EXPECT_EQ(edited.error().text(), "panel.cfg: " + c.error);
        return;
    }
    ASSERT_TRUE(edited) << edited.error().text();
    EXPECT_EQ(edited->bytes, c.after);
    // With several edits the offsets no longer match directly: each replacement of another length
    // shifts the edited text after it, while spans count in the text before.
    if (c.edits.size() != 1) return;
    // Every byte outside the one replacement is as it was.
    const Replacement& r = edited->replacements.at(0);
    EXPECT_EQ(edited->bytes.substr(0, r.span.begin), c.before.substr(0, r.span.begin));
    // The two texts resume at different offsets. In OnlyTheNumberChanges the 10 stands at bytes 39
    // to 41, so for a span of just that number the old text resumes at 41 and the new one at 39 +
    // 3 = 42.
    EXPECT_EQ(edited->bytes.substr(r.span.begin + r.text.size()), c.before.substr(r.span.end));
}

const std::string kWindow = "[Window00]\nfile=panel.bmp\n";

// Fills in the section and the usual key for rows that edit gauge00 of Window00 and do not care
// about the old value. Rows for another section, or with a width to keep, spell out SetGaugeField.
SetGaugeField gauge_field(GaugeField field, std::string value,
                          Expected expect = Expected::anything(), std::string key = "gauge00") {
    // The expected old value goes before the new one here, the reverse of the parameters above.
    // The final nullopt offers no width to write along with a height, so
    // AHeightWithoutAWidthToKeep is refused, while the row that gives 30 there gets "30, 40".
    return {"Window00", key, field, expect, value, std::nullopt};
}

using F = GaugeField;

// The fields after the name are x, y, width, height and parameters, told apart by their commas
// alone. Parameters added to "1, 2" therefore need two empty fields first, giving "1, 2,,,
// tGPS_PANEL", and removing them from "24,80,221,,CP" also drops the empty height, leaving
// "24,80,221". A new field copies the spacing of the line's commas. Of two keys that differ only
// in case, the first is edited. A value is read back after the edit: "4,12" as x would give x 4
// and move the rest along, so it is refused.
const EditCase kGaugeFields[] = {
    {"OnlyTheNumberChanges",
     kWindow + "gauge00=A!B, 10, 20, 19, 19\n",
     {gauge_field(F::x, "412", Expected::value("10"))},
     kWindow + "gauge00=A!B, 412, 20, 19, 19\n"},
    {"TwoNumbersOfOneLine",
     kWindow + "gauge00=A!B,10,20,19,19\r\n",
     {gauge_field(F::x, "412"), gauge_field(F::y, "96")},
     kWindow + "gauge00=A!B,412,96,19,19\r\n"},
    {"TabsAndACommentStay",
     kWindow + "gauge00=A!B,\t1,\t2 // left\n",
     {gauge_field(F::y, "3")},
     kWindow + "gauge00=A!B,\t1,\t3 // left\n"},
    {"AWidthNotWrittenTakesTheLinesSpacing",
     kWindow + "gauge00=A!B, 10, 20\n",
     {gauge_field(F::width, "40", Expected::absent())},
     kWindow + "gauge00=A!B, 10, 20, 40\n"},
    {"AWidthWithoutSpacing",
     kWindow + "gauge00=A!B,10,20\n",
     {gauge_field(F::width, "40")},
     kWindow + "gauge00=A!B,10,20,40\n"},
    {"AnEmptyWidthIsFilledIn",
     kWindow + "gauge00=Maker\\Adi!EADI,  24,80,,60,CP\n",
     {gauge_field(F::width, "221")},
     kWindow + "gauge00=Maker\\Adi!EADI,  24,80,221,60,CP\n"},
    {"AHeightWithoutWidthWritesTheWidthDrawnNow",
     kWindow + "gauge00=A!B, 10, 20\n",
     {SetGaugeField{"Window00", "gauge00", F::height, {}, "40", 30}},
     kWindow + "gauge00=A!B, 10, 20, 30, 40\n"},
    {"AHeightWithoutAWidthToKeep",
     kWindow + "gauge00=A!B, 10, 20\n",
     {gauge_field(F::height, "40")},
     "",
     "[Window00] gauge00 has no width, which follows the height and the gauge's aspect: set w "
     "with h"},
    {"ParametersAfterEmptyFields",
     kWindow + "gauge00=A!B, 1, 2\n",
     {gauge_field(F::parameters, "tGPS_PANEL", Expected::absent())},
     kWindow + "gauge00=A!B, 1, 2,,, tGPS_PANEL\n"},
    {"ParametersKeepTheSpaceAfterTheirComma",
     kWindow + "gauge00=A!B, 1, 2, 19, 19,  tGPS_PANEL\n",
     {gauge_field(F::parameters, "tRADIO_STACK_PANEL", Expected::value("tGPS_PANEL"))},
     kWindow + "gauge00=A!B, 1, 2, 19, 19,  tRADIO_STACK_PANEL\n"},
    {"ParametersRemoved",
     kWindow + "gauge00=A!B, 24,80,221,,CP\n",
     {gauge_field(F::parameters, "")},
     kWindow + "gauge00=A!B, 24,80,221\n"},
    {"ModuleAndGauge",
     kWindow + "gauge00=Sarvek_Instrs!GPS_Togle, 1, 2\n",
     {gauge_field(F::module, "Sarvek_Instr"), gauge_field(F::gauge, "GPS_Toggle")},
     kWindow + "gauge00=Sarvek_Instr!GPS_Toggle, 1, 2\n"},
    {"AGaugeNameForABareModule",
     kWindow + "gauge00=Clock , 1, 2\n",
     {gauge_field(F::gauge, "Face")},
     kWindow + "gauge00=Clock!Face , 1, 2\n"},
    {"TheCopyTheReaderUses",
     kWindow + "gauge00=A!B, 1, 2\nGAUGE00=C!D, 3, 4\n",
     {gauge_field(F::x, "5")},
     kWindow + "gauge00=A!B, 5, 2\nGAUGE00=C!D, 3, 4\n"},
    {"AValueThatChanged",
     kWindow + "gauge00=A!B, 11, 20\n",
     {gauge_field(F::x, "412", Expected::value("10"))},
     "",
     "[Window00] gauge00 x is '11', not '10' as the edit expects: the file has changed"},
    {"ANumberThatIsNotOne",
     kWindow + "gauge00=A!B, 10, 20\n",
     {gauge_field(F::x, "4,12")},
     "",
     "the edit would not read back: [Window00] gauge00 x would read as '4', not '4,12'"},
    {"NoSuchGaugeLine",
     kWindow + "gauge00=A!B, 10, 20\n",
     {gauge_field(F::x, "1", Expected::anything(), "gauge07")},
     "",
     "[Window00] has no gauge07"},
    {"AnUnreadableGaugeLine",
     kWindow + "gauge00=A!B, ten, 20\n",
     {gauge_field(F::y, "1")},
     "",
     "[Window00] gauge00 on line 3 is not read as a gauge line: gauge00: the x position 'ten' "
     "is not a whole number"},
    // A whole gauge line put back as it was before fields were added to it.
    {"AWholeLineBack",
     kWindow + "gauge00 = A!B,\t1, 2, 40, 30 // left\r\n",
     {SetGaugeLine{"Window00", "gauge00", Expected::value("A!B,\t1, 2, 40, 30"), "A!B,\t1, 2"}},
     kWindow + "gauge00 = A!B,\t1, 2 // left\r\n"},
    {"AWholeLineWithACommentInItsParameters",
     kWindow + "gauge00=A!B, 1, 2, 19, 19, oGPS # opens // the GPS\n",
     {SetGaugeLine{"Window00", "gauge00",
                   Expected::value("A!B, 1, 2, 19, 19, oGPS # opens // the GPS"),
                   "A!B, 5, 2, 19, 19, oGPS # opens // the GPS"}},
     kWindow + "gauge00=A!B, 5, 2, 19, 19, oGPS # opens // the GPS\n"},
    {"AWholeLineThatChanged",
     kWindow + "gauge00=A!B, 1, 2, 40\n",
     {SetGaugeLine{"Window00", "gauge00", Expected::value("A!B, 1, 2"), "A!B, 7, 2"}},
     "",
     "[Window00] gauge00 is 'A!B, 1, 2, 40', not 'A!B, 1, 2' as the edit expects: the file has "
     "changed"},
    {"AWholeLineThatIsNotOne",
     kWindow + "gauge00=A!B, 1, 2\n",
     {SetGaugeLine{"Window00", "gauge00", Expected::anything(), "A!B"}},
     "",
     "the edit would leave an error: gauge00 has no x and y position, so the simulator cannot "
     "place the gauge"},
    // A virtual cockpit's gauge lines are read, and edited, as a window's.
    {"AVirtualCockpitsGaugeLine",
     kWindow + "[vcockpit01]\ntexture=$VC01\ngauge00=Sarvek_Instrs!GPS_Toggle, 1, 2\n",
     {SetGaugeField{"VCockpit01", "gauge00", F::module, Expected::value("Sarvek_Instrs"),
                    "Sarvek_Instr", std::nullopt}},
     kWindow + "[vcockpit01]\ntexture=$VC01\ngauge00=Sarvek_Instr!GPS_Toggle, 1, 2\n"},
    {"NotASectionOfGaugeLines",
     kWindow + "[VPainting01]\ngauge00=A!B, 1, 2\n",
     {SetGaugeField{"VPainting01", "gauge00", F::x, {}, "3", std::nullopt}},
     "",
     "'VPainting01' is not a section of gauge lines: they are Window00 to Window63 and "
     "VCockpitNN"},
};
// The lambda turns a row's name into the test's, as in
// GaugeFields/EditTest.ChangesOnlyWhatItAddresses/OnlyTheNumberChanges; without it the rows would
// be known by index only.
INSTANTIATE_TEST_SUITE_P(GaugeFields, EditTest, ::testing::ValuesIn(kGaugeFields),
                         [](const auto& info) { return std::string(info.param.name); });

// New text in the file's encoding; a character it cannot hold is refused.
const EditCase kEncodings[] = {
    {"Windows1252StaysWindows1252",
     "[Window00]\r\ngauge00=A!\xE9, 1, 2, 3, 4, x\r\n",
     {gauge_field(F::parameters, "caf\xC3\xA9 \xE2\x82\xAC")},
     "[Window00]\r\ngauge00=A!\xE9, 1, 2, 3, 4, caf\xE9 \x80\r\n"},
    {"ACharacterWindows1252CannotHold",
     "[Window00]\r\ngauge00=A!\xE9, 1, 2\r\n",
     {gauge_field(F::gauge, "\xE6\x97\xA5")},
     "",
     "'\xE6\x97\xA5' cannot be written in a panel.cfg saved as Windows-1252 (ANSI); use a "
     "character it holds, or save the file as UTF-8"},
    {"AsciiTakesUtf8OnlyForWhatNeedsIt",
     kWindow + "gauge00=A!B, 1, 2, 3, 4, x\n",
     {gauge_field(F::parameters, "caf\xC3\xA9")},
     kWindow + "gauge00=A!B, 1, 2, 3, 4, caf\xC3\xA9\n"},
    {"AByteOrderMarkStays",
     "\xEF\xBB\xBF" + kWindow + "gauge00=A!B, 1, 2\n",
     {gauge_field(F::x, "7")},
     "\xEF\xBB\xBF" + kWindow + "gauge00=A!B, 7, 2\n"},
    {"NoLineEndInAValue",
     kWindow + "gauge00=A!B, 1, 2\n",
     {gauge_field(F::gauge, "B\nC")},
     "",
     "a value cannot hold a line end"},
};
// Edit values are UTF-8 whatever the file holds. In the first two rows the lone byte E9 is not
// valid UTF-8, so the file counts as Windows-1252: C3 A9 is written as E9 and E2 82 AC as 80,
// while a character outside that code page is refused. A file of plain ASCII shows no encoding of
// its own and takes the UTF-8 bytes as they are.
INSTANTIATE_TEST_SUITE_P(Encodings, EditTest, ::testing::ValuesIn(kEncodings),
                         [](const auto& info) { return std::string(info.param.name); });

// The number is an expectation and not a choice: the edit takes the lowest free number and is
// refused when that differs. With gauge00 and gauge02 present, 1 is accepted; with only gauge00
// present, 0 is refused because the line would be gauge01. With nullopt whatever number is free
// will do.
AddGauge new_gauge(std::optional<int> number = std::nullopt) {
    return {"Window00", number, "Sarvek_Instr", "GPS_Toggle", 412, 96, 19, 19, "tGPS_PANEL"};
}

// A new line goes after the section's last gauge line even when its number is lower, as gauge01
// after Gauge02, and copies the key's case, the spaces around "=" and the comma spacing. With no
// gauge line to follow, it goes after the last key. A removed line takes its line end along; the
// last line of a file without a final line end takes the one before it, so the file still ends
// without one.
const EditCase kLines[] = {
    {"ANewGaugeTakesTheLowestFreeNumberInTheWindowsStyle",
     "[Window00]\r\nfile=a.bmp\r\nGauge00 = X!Y,1,2\r\nGauge02 = X!Z,3,4\r\n\r\n[Window01]\r\n",
     {new_gauge(1)},
     "[Window00]\r\nfile=a.bmp\r\nGauge00 = X!Y,1,2\r\nGauge02 = X!Z,3,4\r\n"
     "Gauge01 = Sarvek_Instr!GPS_Toggle,412,96,19,19,tGPS_PANEL\r\n\r\n[Window01]\r\n"},
    {"ANewGaugeInAWindowOfNone",
     "[Window00]\nfile=a.bmp\n// gauges below\n",
     {AddGauge{"Window00", {}, "Mod", {}, 1, 2, {}, 5, {}}},
     "[Window00]\nfile=a.bmp\ngauge00=Mod, 1, 2,, 5\n// gauges below\n"},
    {"ANewGaugeAtTheEndOfAFileWithoutALineEnd",
     "[Window00]\r\ngauge00=A!B, 1, 2",
     {AddGauge{"Window00", {}, "A", "C", 3, 4, {}, {}, {}}},
     "[Window00]\r\ngauge00=A!B, 1, 2\r\ngauge01=A!C, 3, 4"},
    {"ANewGaugeWhoseNumberIsTaken",
     kWindow + "gauge00=A!B, 1, 2\n",
     {new_gauge(0)},
     "",
     "[Window00]: the new gauge line would be gauge01, not gauge00 as the edit expects"},
    {"ALineRemoved",
     kWindow + "gauge00=A!B, 1, 2\r\ngauge01=C!D, 3, 4\r\n",
     {RemoveLine{"Window00", "gauge00", Expected::value("A!B, 1, 2")}},
     kWindow + "gauge01=C!D, 3, 4\r\n"},
    {"TheLastLineRemovedLeavesNoFinalLineEnd",
     kWindow + "gauge00=A!B, 1, 2",
     {RemoveLine{"Window00", "gauge00", {}}},
     "[Window00]\nfile=panel.bmp"},
    {"ALineRemovedThatChanged",
     kWindow + "gauge00=A!B, 1, 2\n",
     {RemoveLine{"Window00", "gauge00", Expected::value("A!B, 1, 3")}},
     "",
     "[Window00] gauge00 is 'A!B, 1, 2', not 'A!B, 1, 3' as the edit expects: the file has "
     "changed"},
};
INSTANTIATE_TEST_SUITE_P(Lines, EditTest, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected texts of three rows repeat this in full with one value changed, so a change here
// has to be made in those too.
const std::string kKeys =
    "[Window00]\nfile=panel.bmp\nwindow_pos=0.25, 0.5\nvisible=1 // at start\n"
    "size_mm=640\ngauge00=A!B, 1, 2\n";

// A list with as many numbers as before is changed number by number: "0.3,0.5" over "0.25, 0.5"
// replaces only the first and keeps the space. With another count the whole value is rewritten,
// and "640, 480" comes out as "640,480". Keys match in any case, and a new one goes after the last
// key that is not a gauge line. The first title puts its section ahead of the first window but
// below a banner, and a new window copies the case of the existing headers.
const EditCase kWindowKeys[] = {
    {"OnlyTheNumbersThatChange",
     kKeys,
     {SetKey{"Window00", "window_pos", Expected::value("0.25, 0.5"), "0.3,0.5"}},
     "[Window00]\nfile=panel.bmp\nwindow_pos=0.3, 0.5\nvisible=1 // at start\n"
     "size_mm=640\ngauge00=A!B, 1, 2\n"},
    {"AnotherCountOfNumbers",
     kKeys,
     {SetKey{"Window00", "size_mm", {}, "640, 480"}},
     "[Window00]\nfile=panel.bmp\nwindow_pos=0.25, 0.5\nvisible=1 // at start\n"
     "size_mm=640,480\ngauge00=A!B, 1, 2\n"},
    {"TheCommentStays",
     kKeys,
     {SetKey{"Window00", "VISIBLE", Expected::value("1"), "0"}},
     "[Window00]\nfile=panel.bmp\nwindow_pos=0.25, 0.5\nvisible=0 // at start\n"
     "size_mm=640\ngauge00=A!B, 1, 2\n"},
    {"AKeyNotWrittenGoesAfterTheLastKey",
     "[Window00]\nFile = a.bmp\ngauge00=A!B, 1, 2\n",
     {SetKey{"Window00", "ident", Expected::absent(), "GPS_PANEL"}},
     "[Window00]\nFile = a.bmp\nident = GPS_PANEL\ngauge00=A!B, 1, 2\n"},
    {"ATextAsAWhole",
     "[Window00]\nfile=panel 172main.bmp \n",
     {SetKey{"Window00", "file", {}, "night.bmp"}},
     "[Window00]\nfile=night.bmp \n"},
    {"AValueTheReaderCannotRead",
     kKeys,
     {SetKey{"Window00", "visible", {}, "yes"}},
     "",
     "the edit would leave an error: 'yes' is not a whole number: visible= takes 0 or 1"},
    {"NotAWindowKey",
     kKeys,
     {SetKey{"Window00", "windowsize_ratio", {}, "1"}},
     "",
     "'windowsize_ratio' is not a key of [Window00] that can be set"},
    {"NotAWindow",
     kKeys,
     {SetKey{"Views", "file", {}, "a"}},
     "",
     "'Views' is not a window section: they are Window00 to Window63"},
    {"ATitleReplaced",
     "[Window Titles]\nWindow00=Main\n\n" + kWindow,
     {SetTitle{"Window00", Expected::value("Main"), "Main panel"}},
     "[Window Titles]\nWindow00=Main panel\n\n" + kWindow},
    {"ATitleAdded",
     "[Window Titles]\r\nWindow00 = Main\r\n\r\n[Window00]\r\n[Window01]\r\n",
     {SetTitle{"Window01", Expected::absent(), "GPS"}},
     "[Window Titles]\r\nWindow00 = Main\r\nWindow01 = GPS\r\n\r\n[Window00]\r\n[Window01]\r\n"},
    {"TheFirstTitleMakesItsSection",
     "// banner\n\n" + kWindow,
     {SetTitle{"Window00", {}, "Main"}},
     "// banner\n\n[Window Titles]\nWindow00=Main\n\n" + kWindow},
    {"ANewWindowAfterTheLastLoaded",
     "[WINDOW00]\nfile=a.bmp\n\n[WINDOW02]\nfile=c.bmp\n\n[VCockpit01]\n",
     {AddWindow{1, {{"file", "b.bmp"}, {"size_mm", "300,200"}}}, SetTitle{"Window01", {}, "GPS"}},
     "[Window Titles]\nWindow01=GPS\n\n[WINDOW00]\nfile=a.bmp\n\n[WINDOW01]\nfile=b.bmp\n"
     "size_mm=300,200\n\n[WINDOW02]\nfile=c.bmp\n\n[VCockpit01]\n"},
    {"TheFirstWindow",
     "// nothing yet",
     {AddWindow{{}, {{"size_mm", "100,100"}}}},
     // A file without a line end takes Windows' own.
     "// nothing yet\r\n\r\n[Window00]\r\nsize_mm=100,100"},
    {"ANewWindowWhoseNumberIsTaken",
     kWindow,
     {AddWindow{0, {}}},
     "",
     "the new window would be [Window01], not [Window00] as the edit expects"},
    {"AKeyRenamed",
     "[Window00]\nwindowsize_ratio=0.5\nguage03=A!B, 1, 2\n",
     {RenameKey{"Window00", "windowsize_ratio", "window_size_ratio"},
      RenameKey{"Window00", "guage03", "gauge03"}},
     "[Window00]\nwindow_size_ratio=0.5\ngauge03=A!B, 1, 2\n"},
    {"ASectionRenamedAndClosed",
     "[Windw00]\nfile=a.bmp\n[Window01 \nfile=b.bmp\n",
     {RenameSection{"Windw00", "Window00"}, RenameSection{"Window01", "Window01"}},
     "[Window00]\nfile=a.bmp\n[Window01] \nfile=b.bmp\n"},
};
// Edits need not land in the order they are given: in ANewWindowAfterTheLastLoaded the title comes
// second, yet its new section opens the file, above the window added first.
INSTANTIATE_TEST_SUITE_P(WindowKeys, EditTest, ::testing::ValuesIn(kWindowKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// Limits: gauge99 is the last gauge line, Window63 the last window.
TEST(EditLimits, NoGaugeLinePastGauge99AndNoWindowPastWindow63) {
    std::string gauges = kWindow;
    // Numbers are padded to two digits, gauge00 to gauge99, so that every one is taken and no gap
    // is left for the new line.
    for (int n = 0; n < 100; ++n)
        gauges += "gauge" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "=A!B, 1, 2\n";
    auto full = PanelDocument::read(gauges, "panel.cfg");
    ASSERT_TRUE(full);
    // No number is asked for, so the refusal can only come from the full section and not from an
    // expectation that failed.
    auto added = apply_edits(*full, {new_gauge()});
    ASSERT_FALSE(added);
    EXPECT_EQ(added.error().text(),
              "panel.cfg: [Window00] has every gauge line from gauge00 to gauge99; no gauge line "
              "can be added");

    std::string windows;
    // Windows end at 63, not at 99 like gauge lines, so 64 sections fill the panel.
    for (int n = 0; n < 64; ++n)
        windows +=
            "[Window" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "]\nsize_mm=1,1\n";
    auto all = PanelDocument::read(windows, "panel.cfg");
    ASSERT_TRUE(all);
    auto window = apply_edits(*all, {AddWindow{}});
    ASSERT_FALSE(window);
    EXPECT_EQ(window.error().text(),
              "panel.cfg: the panel has every window from [Window00] to [Window63]; no window can "
              "be added");
}

// A fix is one replacement, however many edits it makes.
TEST(FixReplacement, SpansEveryEditOfTheFix) {
    const std::string text = kWindow + "gauge00=A!B, 10, 20, 19, 19\n";
    auto document = PanelDocument::read(text, "panel.cfg");
    ASSERT_TRUE(document);
    // The outer braces make the Fix, the inner ones its list of edits.
    auto fix = fix_replacement(*document, Fix{{gauge_field(F::x, "5"), gauge_field(F::y, "6")}});
    ASSERT_TRUE(fix) << fix.error().text();
    // The span runs from the start of the first edit to the end of the last, bytes 39 to 45, and
    // so takes in the comma and space that neither edit touches.
    EXPECT_EQ(text.substr(fix->span.begin, fix->span.size()), "10, 20");
    // Those bytes in between have to be carried over into the new text, or applying the fix would
    // join the numbers to "56".
    EXPECT_EQ(fix->text, "5, 6");
}

}  // namespace
}  // namespace host::panel
