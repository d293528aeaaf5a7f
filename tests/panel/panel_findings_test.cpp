// Small panel configurations with every finding they must give, exactly:
// place, severity and wording are what a designer reads (panel_text_case.h).
#include <gtest/gtest.h>

#include "config/panel_config.h"
#include "panel_text_case.h"

namespace host::panel {
namespace {

// The place, severity and message stand on the first line that format_finding gives; whatever
// follows is cut off, so the tables need not hold it. With no line break in the text, find gives
// npos and substr keeps the whole string.
std::string headline(const Finding& finding) {
    std::string formatted = format_finding(finding);
    return formatted.substr(0, formatted.find('\n'));
}

}  // namespace

// Runs once for each row of a PanelTextTest table. The reader takes the text, each finding is cut
// to its headline, and the list must match the row's in full: one finding too many, one missing,
// or two in another order all fail.
TEST_P(PanelTextTest, ReadsAsTheSimulatorDoes) {
    // The name passed here opens each expected headline, so the table below spells it out too;
    // change one and the other must follow.
    auto read = read_panel_text(GetParam().text, "panel/panel.cfg");
    // Mistakes in a panel are findings, not read errors, so even a row made up of broken lines
    // must get past this. The assert also guards the uses of read below.
    ASSERT_TRUE(read) << read.error().text();
    std::vector<std::string> headlines;
    for (const Finding& finding : read->findings) headlines.push_back(headline(finding));
    EXPECT_EQ(headlines, GetParam().findings);
    // A row may also check the configuration that was read. The rows of this table stop at their
    // findings and leave reads_as unset, so it is tested before the call.
    if (GetParam().reads_as) GetParam().reads_as(read->config);
}

namespace {

// Each row is a name, a text and its headlines, in order of line and then column. Columns count
// from 1: "ident=" is six characters, so its value is reported at column 7. The missing position
// of gauge04 is reported at column 32, just past a line of 31 characters. Long headlines are split
// into adjacent literals, which the compiler joins, so only commas separate findings; a lost comma
// would fuse two. Alias and EmptyAlias belong together: an alias that names a panel silences the
// missing [Window00] warning, an empty one does not.
const PanelTextCase kCases[] = {
    {"CleanPanel",
     "// A panel without mistakes\n"
     "[Window Titles]\n"
     "Window00=Main Panel\n"
     "Window01=GPS\n"
     "\n"
     "[Window00]\n"
     "file=panel.bmp\n"
     "size_mm=1024,768\n"
     "visible=1\n"
     "ident=MAIN_PANEL\n"
     "gauge00=Sarvek_Instr!GPS_Toggle, 10, 20, 19, 19, tGPS_PANEL\n"
     "gauge02=Tavelin_Oil, 100, 100, 115\n"
     "\n"
     "[Window01]\n"
     "file=gps.bmp\n"
     "ident=GPS_PANEL\n"
     "window_pos=0.5,0.5\n"
     "window_size=0.25,0.25\n"
     "[VCockpit01]\n"
     "texture=$panel\n"
     "[Views]\n"
     "eyepoint=0,0,0\n"
     "[Default View]\n"
     "X=0\n"
     "[Color]\n"
     "Day=255,255,255\n",
     {}},

    {"WindowsPastAGap",
     "[Window00]\nfile=a.bmp\n[Window01]\nfile=b.bmp\n[Window03]\nfile=c.bmp\n[Window05]\nfile=d."
     "bmp\n",
     {"panel/panel.cfg:5:1: error: [Window03] is never loaded: the simulator stops at the first "
      "gap, "
      "[Window02] is missing",
      "panel/panel.cfg:7:1: error: [Window05] is never loaded: the simulator stops at the first "
      "gap, "
      "[Window02] is missing"}},

    {"NoWindow00",
     "[Window01]\nfile=b.bmp\n",
     {"panel/panel.cfg:1:1: error: [Window01] is never loaded: the simulator stops at the first "
      "gap, "
      "[Window00] is missing"}},

    {"NoWindowsAtAll",
     "[Window Titles]\nWindow00=Main\n",
     {"panel/panel.cfg:1:1: warning: the panel has no [Window00], so the simulator shows no 2-D "
      "panel window",
      "panel/panel.cfg:2:1: note: Window00 has a title, but there is no [Window00]"}},

    // About the whole file: at its first line, where it has one.
    {"OnlyComments",
     "// a panel still to be written\n",
     {"panel/panel.cfg:1:1: warning: the panel has no [Window00], so the simulator shows no 2-D "
      "panel window"}},
    {"EmptyFile",
     "",
     {"panel/panel.cfg: warning: the panel has no [Window00], so the simulator shows no 2-D panel "
      "window"}},

    {"RepeatedSectionsAndKeys",
     "[Window00]\n"
     "file=a.bmp\n"
     "File=b.bmp\n"
     "gauge00=M!G, 1, 2\n"
     "GAUGE00=M!H, 3, 4\n"
     "[window00]\n"
     "size_mm=5,5\n"
     "[Window Titles]\n"
     "Window00=A\n"
     "window00=B\n",
     {"panel/panel.cfg:3:1: error: 'File' is set a second time in [Window00]; the simulator reads "
      "only the first, on line 2",
      "panel/panel.cfg:5:1: error: 'GAUGE00' is set a second time in [Window00]; the simulator "
      "reads "
      "only the first, on line 4",
      "panel/panel.cfg:6:1: error: [window00] appears a second time; the simulator reads only the "
      "first, on line 1",
      "panel/panel.cfg:10:1: error: 'window00' is set a second time in [Window Titles]; the "
      "simulator reads only the first, on line 9"}},

    {"UnknownAndMisspeltKeys",
     "[Window00]\n"
     "file=a.bmp\n"
     "windowsize_ratio=0.5\n"
     "fiel_1024=b.bmp\n"
     "idnet=10\n"
     "sparkle=1\n"
     "guage03=M!G,1,2\n"
     "gauge3=M!G,1,2\n"
     "gauge100=M!G,1,2\n",
     {"panel/panel.cfg:3:1: warning: 'windowsize_ratio' is not a key of [Window00], so the "
      "simulator ignores it; did you mean 'window_size_ratio'?",
      "panel/panel.cfg:4:1: warning: 'fiel_1024' is not a key of [Window00], so the simulator "
      "ignores it; did you mean 'file_1024'?",
      "panel/panel.cfg:5:1: warning: 'idnet' is not a key of [Window00], so the simulator ignores "
      "it; did you mean 'ident'?",
      "panel/panel.cfg:6:1: note: 'sparkle' is not a key the tool knows in [Window00]; it assumes "
      "that the simulator ignores it",
      "panel/panel.cfg:7:1: warning: 'guage03' is not a key of [Window00], so the simulator "
      "ignores it; did you mean 'gauge03'?",
      "panel/panel.cfg:8:1: warning: 'gauge3' is never read: gauge lines are numbered with two "
      "digits, gauge00 to gauge99",
      "panel/panel.cfg:9:1: warning: 'gauge100' is never read: gauge lines are numbered with two "
      "digits, gauge00 to gauge99"}},

    {"Idents",
     "[Window00]\nfile=a.bmp\nident=MAIN_PANEL\n"
     "[Window01]\nfile=b.bmp\nident=RADIO_STAK_PANEL\n"
     "[Window02]\nfile=c.bmp\nident=225\n"
     "[Window03]\nfile=d.bmp\nident=GPS_PANEL\n"
     "[Window04]\nfile=e.bmp\nident=FUEL_PANEL\n"
     "[Window05]\nfile=f.bmp\nident=-3\n"
     "[Window06]\nfile=g.bmp\nident=10x\n"
     "[Window07]\nfile=h.bmp\nident=gps_panel\n",
     {"panel/panel.cfg:6:7: warning: 'RADIO_STAK_PANEL' is not a window name the simulator knows; "
      "did you mean 'RADIO_STACK_PANEL'?",
      "panel/panel.cfg:12:7: note: ident 225 GPS_PANEL is also the ident of [Window02] on line 9; "
      "the tool assumes that a gauge that opens, closes or toggles 225 reaches every window with "
      "that ident",
      "panel/panel.cfg:15:7: note: the tool does not know the number of the window name "
      "'FUEL_PANEL', so no click of a gauge that opens, closes or toggles a window by number "
      "reaches this window here; it is stacked above the windows whose numbers are known",
      "panel/panel.cfg:18:7: warning: ident -3 is negative; window idents are 0 or more, so no "
      "gauge can open it",
      "panel/panel.cfg:21:7: error: '10x' is not a whole number: ident= takes a window number or "
      "name, such as ident=10000 or ident=GPS_PANEL",
      "panel/panel.cfg:24:7: warning: 'gps_panel' is not a window name the simulator knows; did "
      "you mean 'GPS_PANEL'?"}},

    {"GaugeLines",
     "[Window00]\n"
     "size_mm=640,480\n"
     "gauge00=\n"
     "gauge01=, 1, 2\n"
     "gauge02=!GPS_Toggle, 1, 2\n"
     "gauge03=Sarvek_Instr!, 1, 2\n"
     "gauge04=Sarvek_Instr!GPS_Toggle\n"
     "gauge05=Sarvek_Instr!GPS_Toggle, 10\n"
     "gauge06=M!G, ten, 2\n"
     "gauge07=M!G, 1, , 5\n"
     "gauge08=M!G, 1, 2, -19, 19\n"
     "gauge09=M!G, 1, 2, 19, 1.5\n"
     "gauge10=M!G, 1, 99999999999\n"
     "gauge11=M!G, 1, 2 // a comment, with commas, 3, 4\n"
     "gauge12=M!G, 1, 2, 3, 4, t225 // opens GPS\n"
     "gauge13=M.G, 1, 2\n"
     "gauge14=Tavelin_Oil, -5, -5\n",
     {"panel/panel.cfg:3:9: error: gauge00 names no gauge",
      "panel/panel.cfg:4:9: error: gauge01 names no module",
      "panel/panel.cfg:5:9: error: gauge02 names no module before '!'",
      "panel/panel.cfg:6:21: error: gauge03: no gauge name follows '!'",
      "panel/panel.cfg:7:32: error: gauge04 has no x and y position, so the simulator cannot place "
      "the gauge",
      "panel/panel.cfg:8:36: error: gauge05 has an x position but no y position, so the simulator "
      "cannot place the gauge",
      "panel/panel.cfg:9:14: error: gauge06: the x position 'ten' is not a whole number",
      "panel/panel.cfg:10:16: error: gauge07: the y position is empty",
      "panel/panel.cfg:11:20: error: gauge08: the width -19 is negative",
      "panel/panel.cfg:12:24: error: gauge09: the height '1.5' is not a whole number",
      "panel/panel.cfg:13:17: error: gauge10: the y position 99999999999 is too large",
      "panel/panel.cfg:15:31: warning: a '//' comment follows gauge12's parameter string; whether "
      "the gauge sees it is not documented, so put the comment on a line of its own"}},

    {"WindowValues",
     "[Window00]\n"
     "file=a.bmp\n"
     "size_mm=1024x768\n"
     "[Window01]\n"
     "file=b.bmp\n"
     "size_mm=640,480,5\n"
     "window_pos=1.2,0.5\n"
     "window_size=half\n"
     "position=9\n"
     "visible=2\n"
     "sizeable=yes\n"
     "background_color=16,16,300\n"
     "window_size_ratio=0\n"
     "zorder=\n",
     {"panel/panel.cfg:3:9: error: '1024x768' is not a whole number: size_mm= takes a width and an "
      "optional height, such as size_mm=1024,768",
      "panel/panel.cfg:6:17: warning: size_mm= takes at most two values; '5' and what follows are "
      "not read",
      "panel/panel.cfg:7:12: warning: window_pos x 1.2 is outside 0 to 1: window_pos= is a "
      "fraction of the screen",
      "panel/panel.cfg:8:13: error: 'half' is not a number: window_size= takes a width and a "
      "height as fractions of the screen, such as window_size=0.5,0.25",
      "panel/panel.cfg:9:10: warning: position=9 is not a screen anchor: the codes run from 0 (top "
      "left) to 8 (bottom right)",
      "panel/panel.cfg:9:10: note: position= is ignored: window_pos= on line 7 sets the position",
      "panel/panel.cfg:10:9: warning: visible= takes 0 or 1, not 2",
      "panel/panel.cfg:11:10: error: 'yes' is not a whole number: sizeable= takes 0 or 1",
      "panel/panel.cfg:12:24: warning: background_color blue 300 is outside 0 to 255",
      "panel/panel.cfg:13:19: warning: window_size_ratio 0 must be above 0",
      "panel/panel.cfg:14:8: error: zorder= has no value: zorder= takes a whole number"}},

    {"KeysThatOverrideOthers",
     "[Window00]\n"
     "file=a.bmp\n"
     "window_size_ratio=0.5\n"
     "window_size=0.5,0.5\n"
     "window_pos=0.75,0.75\n"
     "position=4\n",
     {"panel/panel.cfg:3:19: note: window_size_ratio= is ignored: window_size= on line 4 sets the "
      "size",
      "panel/panel.cfg:5:12: warning: the window reaches past the screen's right edge: window_pos "
      "x "
      "0.75 plus window_size width 0.5 is more than 1",
      "panel/panel.cfg:5:17: warning: the window reaches past the screen's bottom edge: window_pos "
      "y 0.75 plus window_size height 0.5 is more than 1",
      "panel/panel.cfg:6:10: note: position= is ignored: window_pos= on line 5 sets the position"}},

    {"WindowsWithoutASize",
     "[Window00]\nident=0\n[Window01]\nsize_mm=300\n",
     {"panel/panel.cfg:1:1: warning: [Window00] has neither a background (file=) nor a size "
      "(size_mm=), so the simulator has nothing to size it by",
      "panel/panel.cfg:4:9: warning: size_mm= gives only a width, and [Window01] has no background "
      "whose shape would give the height"}},

    {"Sections",
     "[Window Title]\n"
     "Window00=Main\n"
     "[Windows00]\n"
     "file=x.bmp\n"
     "[Window7]\n"
     "[Window64]\n"
     "[Sound]\n"
     "[WINDOW00]\n"
     "FILE=a.bmp\n"
     "Size_MM=10,10\n"
     "[Window01\n"
     "file=b.bmp\n",
     {"panel/panel.cfg:1:1: warning: [Window Title] is not a section the simulator reads; did you "
      "mean [Window Titles]?",
      "panel/panel.cfg:3:1: warning: [Windows00] is not a section the simulator reads; did you "
      "mean "
      "[Window00]?",
      "panel/panel.cfg:5:1: warning: [Window7] is never read: window sections are numbered with "
      "two "
      "digits, [Window00] to [Window63]",
      "panel/panel.cfg:6:1: warning: [Window64] is never read: window sections are numbered with "
      "two digits, [Window00] to [Window63]",
      "panel/panel.cfg:7:1: note: [Sound] is not a section of a 2-D panel; it is skipped",
      "panel/panel.cfg:11:1: error: '[Window01' has no closing ']'"}},

    {"LinesOutsideTheFormat",
     "file=a.bmp\n"
     "; a semicolon comment\n"
     "   // an indented comment\n"
     "[Window00]\n"
     "file=a.bmp\n"
     "this is not a key\n"
     "\tsize_mm=10,10\n"
     "[VCockpit01]\n"
     "free text in a skipped section\n",
     {"panel/panel.cfg:1:1: warning: 'file' stands before any section, so the simulator never "
      "reads it",
      "panel/panel.cfg:6:1: warning: this line is neither a [section], a key=value line nor a // "
      "comment, so the simulator ignores it"}},

    {"RepeatedNotesOfOneKindAreOne",
     "[Window00]\nfile=a.bmp\n"
     "[Sound]\n[Lights]\n[Effects]\n"
     "[Window Titles]\nWindow07=Stray\n"
     "[Window01]\nfile=b.bmp\nident=GPS_PANL\n"
     "[Window02]\nfile=c.bmp\nident=GPS_PANL\n",
     {"panel/panel.cfg:3:1: note: [Sound] is not a section of a 2-D panel; it is skipped (and 2 "
      "more like it, on lines 4, 5)",
      "panel/panel.cfg:7:1: note: Window07 has a title, but there is no [Window07]",
      "panel/panel.cfg:10:7: warning: 'GPS_PANL' is not a window name the simulator knows; did you "
      "mean 'GPS_PANEL'?",
      "panel/panel.cfg:13:7: warning: 'GPS_PANL' is not a window name the simulator knows; did you "
      "mean 'GPS_PANEL'?",
      "panel/panel.cfg:13:7: note: ident GPS_PANL (number unknown) is also the ident of [Window01] "
      "on line 10; the tool assumes that a gauge that opens, closes or toggles GPS_PANL reaches "
      "every window with that ident"}},

    {"Titles",
     "[Window Titles]\nWindow00=Main\nWindw01=GPS\nWindow05=Stray\n[Window00]\nfile=a.bmp\n",
     {"panel/panel.cfg:3:1: warning: 'Windw01' is not a key of [Window Titles], so the simulator "
      "ignores it; did you mean 'Window01'?",
      "panel/panel.cfg:4:1: note: Window05 has a title, but there is no [Window05]"}},

    {"Alias", "[fltsim]\nalias=Cessna\\panel\n", {}},

    {"AliasBesideWindows",
     "[fltsim]\nalias=Other/panel\nalais=x\n[Window00]\nfile=a.bmp\n",
     {"panel/panel.cfg:2:7: warning: this panel is an alias of 'Other/panel': the simulator reads "
      "that panel instead, so the windows of this file are not used",
      "panel/panel.cfg:3:1: warning: 'alais' is not a key of [fltsim], so the simulator ignores "
      "it; "
      "did you mean 'alias'?"}},

    {"EmptyAlias",
     "[fltsim]\nalias=\n",
     {"panel/panel.cfg:1:1: warning: the panel has no [Window00], so the simulator shows no 2-D "
      "panel window",
      "panel/panel.cfg:2:7: warning: alias= names no panel folder"}},
};

// The row's name becomes part of the test's name, so it must be unique in the table and hold no
// spaces or punctuation. The table serves the fixture, not one test: another TEST_P on
// PanelTextTest linked into the same program, such as the document's round trip, runs over it too.
INSTANTIATE_TEST_SUITE_P(PanelTexts, PanelTextTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A long run of one note names its first lines only; it keeps every place,
// and the others stay.
TEST(PanelFindings, GroupRepeatedNotesNamesTenLinesAtMost) {
    std::vector<Finding> findings;
    // Thirteen notes that differ only in their line: the first is kept, ten are named by line, and
    // two are left over for the ellipsis. With eleven or fewer the limit would not show.
    for (int line = 1; line <= 13; ++line)
        findings.push_back(
            {"p.cfg", line, 1, Severity::note, "[X] is skipped", "", "section-unknown"});
    // Shares its kind with the notes above, so its severity must keep it out of their group.
    findings.push_back({"p.cfg", 14, 1, Severity::warning, "w", "", "section-unknown"});
    findings.push_back({"p.cfg", 15, 1, Severity::note, "other", "", "title-without-window"});
    // Works in place: the vector shrinks from fifteen findings to three, and those that remain
    // keep their order.
    group_repeated_notes(findings);
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_EQ(findings[0].line, 1);
    // The message itself stays as it was; the count and the lines are added when the finding is
    // formatted.
    EXPECT_EQ(findings[0].message, "[X] is skipped");
    EXPECT_EQ(headline(findings[0]),
              "p.cfg:1:1: note: [X] is skipped (and 12 more like it, on lines 2, 3, 4, 5, 6, 7, 8, "
              "9, 10, 11, ...)");
    ASSERT_EQ(findings[0].also.size(), 12u);
    EXPECT_EQ(findings[0].also.back(), (FindingPlace{13, 1, 0}));
    EXPECT_EQ(findings[1].severity, Severity::warning);
    EXPECT_EQ(findings[2].message, "other");
}

// Notes join only their like: one kind and one subject. A note that stands
// for others already brings their places along, in reading order.
TEST(PanelFindings, GroupRepeatedNotesJoinsOneKindAndSubjectOnly) {
    // Makes notes that differ only in line, kind and subject. Their column 3 and span 2 are unlike
    // the 1 and 0 of the places written by hand below, so the result shows where each place came
    // from.
    auto note = [](int line, const char* kind, const char* subject) {
        Finding f{"p.cfg", line, 3, Severity::note, "n", "", kind};
        f.subject = subject;
        f.span = 2;
        return f;
    };
    // One kind throughout, with the odd subject between the two that match, so the grouping has to
    // reach past a neighbour it must not join.
    std::vector<Finding> findings{note(2, "key-overridden", "window_size_ratio"),
                                  note(5, "key-overridden", "position"),
                                  note(9, "key-overridden", "window_size_ratio")};
    Finding grouped = note(4, "key-overridden", "window_size_ratio");
    grouped.also = {{7, 1, 0}, {12, 1, 0}};
    findings.insert(findings.begin() + 1, grouped);
    group_repeated_notes(findings);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].also,
              (std::vector<FindingPlace>{{4, 3, 2}, {7, 1, 0}, {9, 3, 2}, {12, 1, 0}}));
    EXPECT_EQ(findings[1].subject, "position");
    // A note that found no partner gains no places, so it does not read as a group.
    EXPECT_TRUE(findings[1].also.empty());
}

// A note with a fix keeps it: it stays on its own, as a warning does.
TEST(PanelFindings, GroupRepeatedNotesKeepsEachFix) {
    std::vector<Finding> findings;
    // Three notes of one kind, message and subject, which would become one if the fix did not
    // count.
    for (int line : {2, 3, 4}) {
        Finding f{"p.cfg", line, 1, Severity::note, "n", "", "section-unknown"};
        if (line > 2) f.fix = Fix{{RenameSection{"X" + std::to_string(line), "Y"}}};
        findings.push_back(f);
    }
    group_repeated_notes(findings);
    // Nothing may be joined: a place in also holds only line, column and span, so a note folded
    // into another would lose its fix.
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_FALSE(findings[0].fix);
    // The numbers in X3 and X4 come from the notes' own lines and show that each fix stayed with
    // its note.
    EXPECT_EQ(findings[1].fix, (Fix{{RenameSection{"X3", "Y"}}}));
    EXPECT_EQ(findings[2].fix, (Fix{{RenameSection{"X4", "Y"}}}));
}

// Line endings and a byte-order mark change no finding, no line and no column.
TEST(PanelFindings, AreTheSameWhateverTheLineEndsAndMark) {
    std::string lf = "[Window00]\nfile=a.bmp\nident=GPS_PANL\n[Window02]\n";
    // The text with plain line feeds sets the standard, so the test holds no wording of its own
    // and a changed message does not break it. The name must be the same in both reads, since it
    // opens each formatted finding.
    auto expected = read_panel_text(lf, "p.cfg");
    ASSERT_TRUE(expected);
    std::string crlf, cr;
    for (char c : lf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cr += c == '\n' ? '\r' : c;
    }
    // The three elements must all be std::string for the type of the list to be deduced. The last
    // one is, because a literal plus a string makes a new string, which lives until the loop ends.
    for (const std::string& text : {crlf, cr, "\xEF\xBB\xBF" + lf}) {
        auto read = read_panel_text(text, "p.cfg");
        ASSERT_TRUE(read);
        ASSERT_EQ(read->findings.size(), expected->findings.size());
        // The whole formatted text is compared, not only the headline, so what follows the first
        // line must agree as well. The size check above lets one index serve both lists.
        for (std::size_t i = 0; i < read->findings.size(); ++i)
            EXPECT_EQ(format_finding(read->findings[i]), format_finding(expected->findings[i]));
    }
}

}  // namespace
}  // namespace host::panel
