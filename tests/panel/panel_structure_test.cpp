// What the reader hands to later checks: every part of a gauge line with
// its exact line and column, the windows' typed keys, and the order in
// which the simulator reads and stacks the windows.
#include <gtest/gtest.h>

#include "config/panel_config.h"

namespace host::panel {
namespace {

// A failed read is recorded as a test failure and gives back an empty PanelRead, so the calling
// test runs on and its own checks fail too. Findings are not looked at here; a test that cares
// about them checks panel.findings itself.
PanelRead read(const std::string& text) {
    auto result = read_panel_text(text, "panel/panel.cfg");
    EXPECT_TRUE(result) << result.error().text();
    return result ? std::move(*result) : PanelRead{};
}

// The reference points into the panel passed in, so the caller must keep that panel in a named
// variable while it uses the gauge. ADD_FAILURE stands here because a gtest ASSERT returns nothing
// and cannot be used in a function with a return value. The static kNone gives the failure path
// something that outlives the call.
const GaugeEntry& only_gauge(const PanelRead& panel) {
    static const GaugeEntry kNone;
    const PanelWindow* window = panel.config.window(0);
    if (!window || window->gauges.size() != 1) {
        ADD_FAILURE() << "expected one gauge in [Window00]";
        return kNone;
    }
    return window->gauges[0];
}

TEST(GaugeLine, RecordsTheLineAndColumnOfEveryPart) {
    // Spaces and a tab around every part; the parameter string keeps the
    // spaces after its comma and loses those at the end of the line.
    auto panel = read(
        "[Window00]\nsize_mm=100,100\n"
        "\tgauge05 = Sarvek_Instr ! GPS_Toggle ,10,\t20, 19 ,19,  b150hTOGGLE_GPS_WINDOW  \n");
    const GaugeEntry& gauge = only_gauge(panel);
    EXPECT_EQ(gauge.number, 5);
    EXPECT_EQ(gauge.key.text, "gauge05");
    // The tab counts as one column, like any other character, so a key after one tab starts at
    // column 2.
    EXPECT_EQ(gauge.key.at, (SourcePos{3, 2}));
    EXPECT_EQ(gauge.form, GaugeForm::module_and_gauge);
    EXPECT_EQ(gauge.module.text, "Sarvek_Instr");
    EXPECT_EQ(gauge.module.at, (SourcePos{3, 12}));
    // An ASSERT, not an EXPECT, since the next lines dereference the optional; the same holds for
    // width, height and parameters below.
    ASSERT_TRUE(gauge.gauge);
    EXPECT_EQ(gauge.gauge->text, "GPS_Toggle");
    // The module fills columns 12 to 23, then come a space, the '!' at 25 and another space, so
    // the gauge name starts at 27. Positions point at the first character of the trimmed text, not
    // at the separator.
    EXPECT_EQ(gauge.gauge->at, (SourcePos{3, 27}));
    EXPECT_EQ(gauge.x.value, 10);
    EXPECT_EQ(gauge.x.at, (SourcePos{3, 39}));
    EXPECT_EQ(gauge.y.value, 20);
    EXPECT_EQ(gauge.y.at, (SourcePos{3, 43}));
    ASSERT_TRUE(gauge.width && gauge.height);
    EXPECT_EQ(gauge.width->value, 19);
    EXPECT_EQ(gauge.width->at, (SourcePos{3, 47}));
    EXPECT_EQ(gauge.height->value, 19);
    EXPECT_EQ(gauge.height->at, (SourcePos{3, 51}));
    ASSERT_TRUE(gauge.parameters);
    EXPECT_EQ(gauge.parameters->text, "  b150hTOGGLE_GPS_WINDOW");
    // Unlike the other parts, the parameters start directly after their comma: the comma is at
    // column 53, so the position is 54 and the two leading spaces belong to the text.
    EXPECT_EQ(gauge.parameters->at, (SourcePos{3, 54}));
    EXPECT_FALSE(gauge.parameters_comment);
    EXPECT_TRUE(panel.findings.empty());
}

TEST(GaugeLine, CountsColumnsInCharacters) {
    auto panel = read("[Window00]\nsize_mm=1,1\ngauge06=Modul\xC3\xA9!Gauge, 1, 2\n");
    const GaugeEntry& gauge = only_gauge(panel);
    EXPECT_EQ(gauge.module.text, "Modul\xC3\xA9");
    ASSERT_TRUE(gauge.gauge);
    // The key and '=' take columns 1 to 8, the six characters of the module 9 to 14 and the '!'
    // 15, so the gauge is at 16. Counted in bytes it would be 17, as the accented letter takes two
    // bytes in UTF-8.
    EXPECT_EQ(gauge.gauge->at, (SourcePos{3, 16}));
    EXPECT_EQ(gauge.x.at, (SourcePos{3, 23}));
}

// What one gauge value must split into. An empty optional means that the part is not in the line,
// which differs from a part that is there but empty: parameters of "" and no parameters are two
// different results.
struct FormCase {
    const char* name;
    const char* value;
    GaugeForm form;
    const char* module;
    std::optional<std::string> gauge;
    std::optional<int> width, height;
    std::optional<std::string> parameters;
};

// Test names say which case failed; the bytes of the case would not.
void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.name;
}

class GaugeFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(GaugeFormTest, SplitsTheLine) {
    // The value goes behind a fixed key in a small window, so a row holds nothing but the part of
    // the line that varies.
    auto panel = read(std::string("[Window00]\nsize_mm=1,1\ngauge00=") + GetParam().value + "\n");
    const GaugeEntry& gauge = only_gauge(panel);
    EXPECT_EQ(gauge.form, GetParam().form);
    EXPECT_EQ(gauge.module.text, GetParam().module);
    // Each optional part is turned into an optional of its plain text or number, so one comparison
    // checks both whether it is there and what it says.
    EXPECT_EQ(gauge.gauge ? std::optional(gauge.gauge->text) : std::nullopt, GetParam().gauge);
    EXPECT_EQ(gauge.width ? std::optional(gauge.width->value) : std::nullopt, GetParam().width);
    EXPECT_EQ(gauge.height ? std::optional(gauge.height->value) : std::nullopt, GetParam().height);
    EXPECT_EQ(gauge.parameters ? std::optional(gauge.parameters->text) : std::nullopt,
              GetParam().parameters);
}

// A '!' decides the form before a '.' does, so A!B.C is module A and gauge B.C. The fifth comma
// starts the parameters, and later commas are part of them: a,b, c stays whole, and a line ending
// at that comma has empty parameters. A comment that starts before the parameters cuts the line,
// so the 3, 4 behind it are not a width and height. The names become test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Forms, GaugeFormTest,
    ::testing::Values(
        FormCase{"ModuleAndGauge",
                 "Sarvek_Instr!GPS_Toggle,1,2",
                 GaugeForm::module_and_gauge,
                 "Sarvek_Instr",
                 "GPS_Toggle",
                 {},
                 {},
                 {}},
        FormCase{"Dotted", "Old.Gauge,1,2", GaugeForm::dotted, "Old", "Gauge", {}, {}, {}},
        FormCase{
            "BareModule", "Tavelin_Oil,1,2", GaugeForm::module_only, "Tavelin_Oil", {}, {}, {}, {}},
        FormCase{"BangBeforeDot", "A!B.C,1,2", GaugeForm::module_and_gauge, "A", "B.C", {}, {}, {}},
        FormCase{"WidthOnly", "M!G,1,2,30", GaugeForm::module_and_gauge, "M", "G", 30, {}, {}},
        FormCase{"EmptyParameters", "M!G,1,2,3,4,", GaugeForm::module_and_gauge, "M", "G", 3, 4,
                 ""},
        FormCase{"ParametersKeepCommas", "M!G,1,2,3,4,a,b, c", GaugeForm::module_and_gauge, "M",
                 "G", 3, 4, "a,b, c"},
        FormCase{"CommentBeforeParameters",
                 "M!G,1,2 // 3, 4, t5",
                 GaugeForm::module_and_gauge,
                 "M",
                 "G",
                 {},
                 {},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GaugeLine, KeepsACommentAfterTheParametersAndSaysWhere) {
    auto panel = read("[Window00]\nsize_mm=1,1\ngauge00=M!G,1,2,3,4, t225  // opens GPS\n");
    const GaugeEntry& gauge = only_gauge(panel);
    ASSERT_TRUE(gauge.parameters);
    // Behind the fifth comma the text is kept as written, comment included; parameters_comment
    // only marks where the // begins.
    EXPECT_EQ(gauge.parameters->text, " t225  // opens GPS");
    ASSERT_TRUE(gauge.parameters_comment);
    // The parameters start at column 21 with a space, t225 fills 22 to 25, two spaces follow, and
    // the // is at 28.
    EXPECT_EQ(*gauge.parameters_comment, (SourcePos{3, 28}));
    // The cut text loses the spaces in front of the comment but keeps the one after the comma.
    EXPECT_EQ(gauge.parameters_before_comment(), " t225");
    ASSERT_EQ(panel.findings.size(), 1u);
    EXPECT_EQ(panel.findings[0].kind, "parameter-comment");
}

TEST(PanelWindow, HoldsTheKeysAsTheSimulatorReadsThem) {
    auto panel = read(
        "[Window Titles]\n"
        "Window00=Main Panel // the pilot's view\n"
        "[WINDOW00]\n"
        "FILE=panel.bmp\n"
        "fiel=other.bmp\n"
        "file=again.bmp\n"
        "File_1024_Night=night.bmp\n"
        "Size_MM=1024\n"
        "window_pos=0.25, 0.5\n"
        "visible=0\n"
        "ident=GPS_PANEL\n"
        "background_color=1,2,3\n"
        "type=special\n");
    const PanelWindow* window = panel.config.window(0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->section.text, "WINDOW00");
    // Ten lines follow [WINDOW00], among them the misspelt fiel= and the second file=. The title
    // is not counted, as it stands in another section.
    EXPECT_EQ(window->keys.size(), 10u) << "unknown and repeated keys are kept";
    EXPECT_EQ(window->keys[0].key.text, "FILE");
    // key.text keeps the spelling of the file, while name is in lower case, so lookups need not
    // care how a key was written.
    EXPECT_EQ(window->keys[0].name, "file");
    ASSERT_NE(window->background(), nullptr);
    EXPECT_EQ(window->background()->path.text, "panel.bmp") << "the first file= counts";
    EXPECT_EQ(window->background()->path.at, (SourcePos{4, 6}));
    ASSERT_NE(window->background("file_1024_night"), nullptr);
    EXPECT_EQ(window->background("file_1024_night")->path.text, "night.bmp");
    ASSERT_TRUE(window->size_mm);
    EXPECT_EQ(window->size_mm->width.value, 1024);
    // One value sets the width alone; the height stays absent and is not filled in from the width.
    EXPECT_FALSE(window->size_mm->height);
    ASSERT_TRUE(window->window_pos);
    EXPECT_DOUBLE_EQ(window->window_pos->x.value, 0.25);
    EXPECT_EQ(window->window_pos->y.at, (SourcePos{9, 18}));
    ASSERT_TRUE(window->visible);
    EXPECT_EQ(window->visible->value, 0);
    ASSERT_TRUE(window->ident);
    EXPECT_TRUE(window->ident->by_name);
    // The name GPS_PANEL is resolved to its number, and by_name remembers that the file gave a
    // name.
    EXPECT_EQ(window->ident->number, 225);
    ASSERT_TRUE(window->background_color);
    EXPECT_EQ(window->background_color->blue.value, 3);
    ASSERT_TRUE(window->type);
    EXPECT_EQ(window->type->text, "special");
    // The title comes from [Window Titles], which stands before the window and spells Window00
    // differently, so the two are matched by window number and not by spelling or order.
    ASSERT_TRUE(window->title);
    EXPECT_EQ(window->title->text, "Main Panel") << "a trailing comment is not part of the title";
    EXPECT_EQ(window->title->at, (SourcePos{2, 10}));
}

TEST(PanelOrder, ReadsUpToTheFirstGapAndStacksByIdent) {
    auto panel = read(
        "[Window03]\nfile=d.bmp\nident=GPS_PANEL\n"
        "[Window00]\nfile=a.bmp\n"
        "[Window01]\nfile=b.bmp\nident=250\n"
        "[Window02]\nfile=c.bmp\nident=10\n"
        "[Window06]\nfile=f.bmp\nident=1\n"
        "[Window04]\nfile=e.bmp\nident=0\n");
    const PanelConfig& config = panel.config;
    // Reading goes by number, not by place in the file, and ends at the first missing number. 05
    // is missing, so 06 is not read although it is there.
    EXPECT_EQ(config.reading_order, (std::vector<int>{0, 1, 2, 3, 4}));
    // 00 and 04 both sort as ident 0 and keep their reading order.
    EXPECT_EQ(config.stacking_order, (std::vector<int>{0, 4, 2, 3, 1}));
    // The shift key is the window number plus one.
    EXPECT_EQ(config.window(3)->shift_key, 4);
    EXPECT_TRUE(config.window(4)->loaded);
    EXPECT_FALSE(config.window(6)->loaded);
    EXPECT_EQ(config.window(6)->shift_key, std::nullopt);
    // The window behind the gap is still recorded, marked as not loaded, so later checks can
    // report it.
    ASSERT_EQ(config.windows.size(), 6u);
    EXPECT_EQ(config.windows[0].number, 3) << "windows stay in file order";
    EXPECT_EQ(config.window(5), nullptr);
}

TEST(PanelOrder, ShiftKeysReachTheFirstNineWindows) {
    std::string text;
    // Numbers below ten get a leading zero, giving Window00 to Window10 without a gap, so all
    // eleven are read.
    for (int n = 0; n < 11; ++n)
        text += "[Window" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "]\nfile=a.bmp\n";
    auto panel = read(text);
    EXPECT_EQ(panel.config.reading_order.size(), 11u);
    EXPECT_EQ(panel.config.window(0)->shift_key, 1);
    EXPECT_EQ(panel.config.window(8)->shift_key, 9);
    // Window 8 has key 9, the last one. Later windows are loaded but have no shift key.
    EXPECT_EQ(panel.config.window(9)->shift_key, std::nullopt);
}

TEST(PanelConfig, RecordsSectionsAliasAndLines) {
    auto panel = read(
        "\xEF\xBB\xBF[fltsim]\r\nalias=Other\\panel // the shared "
        "one\r\n[VCockpit01]\r\n[Sound]\r\n");
    const PanelConfig& config = panel.config;
    EXPECT_EQ(config.encoding, TextEncoding::utf8_with_bom);
    ASSERT_TRUE(config.alias);
    EXPECT_EQ(config.alias->text, "Other\\panel");
    EXPECT_EQ(config.alias->at, (SourcePos{2, 7}));
    ASSERT_EQ(config.sections.size(), 3u);
    EXPECT_EQ(config.sections[0].kind, SectionKind::fltsim);
    EXPECT_EQ(config.sections[0].name.at, (SourcePos{1, 1})) << "the mark takes no column";
    EXPECT_EQ(config.sections[1].kind, SectionKind::virtual_cockpit);
    EXPECT_EQ(config.sections[2].kind, SectionKind::unknown);
    // Lines are numbered from 1 and come back without their line end but with their comment.
    EXPECT_EQ(config.source_line(2), "alias=Other\\panel // the shared one");
    // The file has four lines; asking for one past the end gives an empty string, not a failure.
    EXPECT_EQ(config.source_line(5), "");
}

}  // namespace
}  // namespace host::panel
