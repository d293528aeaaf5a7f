// Findings printed in the compilers' form: the caret stands under the
// column however the line is indented or whatever characters come before.
#include <gtest/gtest.h>

#include "config/panel_findings.h"

namespace host::panel {
namespace {

Finding at(int line, int column, std::string source_line) {
    // The length of the span, the member after "k", keeps its default; rows that underline more
    // than one column write out the Finding and give 3 or 9.
    return {"panel/panel.cfg",      line, column, Severity::warning, "message",
            std::move(source_line), "k"};
}

struct FormatCase {
    const char* name;
    Finding finding;
    std::string expected;
};

// Test names say which case failed; the bytes of the case would not.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatFindingTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFindingTest, PrintsHeadlineSourceAndCaret) {
    EXPECT_EQ(format_finding(GetParam().finding), GetParam().expected);
}

// The caret line repeats tabs and puts one space for any other character before the column: for
// column 10 of TabsRepeated that is a tab and eight spaces. The two bytes C3 A9 count as one
// column, so the x after them is column 15.
INSTANTIATE_TEST_SUITE_P(
    Forms, FormatFindingTest,
    ::testing::Values(
        FormatCase{"Plain", at(17, 7, "ident=RADIO_STAK_PANEL"),
                   "panel/panel.cfg:17:7: warning: message\nident=RADIO_STAK_PANEL\n      ^\n"},
        FormatCase{"TabsRepeated", at(3, 10, "\tgauge00=\tX"),
                   "panel/panel.cfg:3:10: warning: message\n\tgauge00=\tX\n\t        ^\n"},
        FormatCase{
            "Utf8IsOneColumn", at(2, 15, "Window00=Caf\xC3\xA9 x"),
            "panel/panel.cfg:2:15: warning: message\nWindow00=Caf\xC3\xA9 x\n              ^\n"},
        FormatCase{"CaretPastTheEnd", at(1, 4, "abc"),
                   "panel/panel.cfg:1:4: warning: message\nabc\n   ^\n"},
        FormatCase{"WholeLine", at(4, 0, "[Window04]"),
                   "panel/panel.cfg:4: warning: message\n[Window04]\n"},
        FormatCase{"WholeFile",
                   Finding{"panel/panel.cfg", 0, 0, Severity::error, "message", "", "k"},
                   "panel/panel.cfg: error: message\n"},
        FormatCase{"Note", Finding{"p.cfg", 1, 1, Severity::note, "message", "[Foo]", "k"},
                   "p.cfg:1:1: note: message\n[Foo]\n^\n"},
        FormatCase{"SpanUnderlined",
                   Finding{"p.cfg", 2, 9, Severity::warning, "message", "gauge00=-41, 5", "k", 3},
                   "p.cfg:2:9: warning: message\ngauge00=-41, 5\n        ^~~\n"},
        FormatCase{"SpanPastTheEndStopsThere",
                   Finding{"p.cfg", 2, 2, Severity::warning, "message", "abc", "k", 9},
                   "p.cfg:2:2: warning: message\nabc\n ^~\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatFinding, ShowsALongLineAroundTheColumn) {
    // The X follows 1000 characters, which makes it column 1001.
    std::string line = std::string(1000, 'a') + "XYZ" + std::string(1000, 'b');
    std::string text = format_finding(at(9, 1001, line));
    std::size_t first_end = text.find('\n');
    std::size_t second_end = text.find('\n', first_end + 1);
    std::string shown = text.substr(first_end + 1, second_end - first_end - 1);
    std::string caret = text.substr(second_end + 1);
    EXPECT_LT(shown.size(), 200u);
    EXPECT_EQ(shown.substr(0, 3), "...");
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    ASSERT_EQ(caret.back(), '\n');
    std::size_t caret_at = caret.find('^');
    ASSERT_NE(caret_at, std::string::npos);
    // All characters here are single bytes, so the caret's offset also indexes the shown text; a
    // match means its padding allows for the leading dots.
    EXPECT_EQ(shown.substr(caret_at, 3), "XYZ");
}

TEST(SortFindings, OrdersByLineThenColumnAndKeepsTies) {
    std::vector<Finding> findings{at(5, 2, "a"), at(0, 0, ""), at(5, 1, "b"), at(2, 9, "c")};
    findings[0].message = "first at 5:2";
    Finding tie = at(5, 2, "a");
    tie.message = "second at 5:2";
    // Appended last, behind findings that sort before it, so the two at 5:2 keep their order only
    // if the sort is stable; their messages tell them apart.
    findings.push_back(tie);
    sort_findings(findings);
    std::vector<std::string> order;
    for (const Finding& f : findings)
        order.push_back(std::to_string(f.line) + ":" + std::to_string(f.column) + " " + f.message);
    EXPECT_EQ(order, (std::vector<std::string>{"0:0 message", "2:9 message", "5:1 message",
                                               "5:2 first at 5:2", "5:2 second at 5:2"}));
}

}  // namespace
}  // namespace host::panel
