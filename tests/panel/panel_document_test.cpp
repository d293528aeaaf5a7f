// The lossless document: every byte of a panel.cfg in exactly one piece,
// the pieces joined give the file back byte for byte, and what the reader
// refuses the document refuses alike.
#include "config/panel_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "panel_text_case.h"

namespace host::panel {

// Every table of the reader's tests, through the document too.
TEST_P(PanelTextTest, RoundTripsThroughTheDocument) {
    // Rows full of mistakes must be read as well: a mistake in a panel is a finding, not an error.
    auto document = PanelDocument::read(GetParam().text, "panel/panel.cfg");
    ASSERT_TRUE(document) << document.error().text();
    EXPECT_EQ(document->text(), GetParam().text);
}

namespace {

// The pieces lie end to end from the first byte to the last, each line's
// spans inside it, and the lines counted as the reader counts them.
void expect_pieces_tile(const PanelDocument& document) {
    // The end of the piece before. Each piece must begin right there, so neither a gap nor an
    // overlap gets through.
    std::size_t at = 0;
    int line = 0;
    for (const Piece& piece : document.pieces()) {
        EXPECT_EQ(piece.bytes.begin, at);
        EXPECT_LE(piece.bytes.begin, piece.bytes.end);
        at = piece.bytes.end;
        if (piece.line == 0) continue;
        EXPECT_EQ(piece.line, ++line);
        EXPECT_EQ(piece.line_end.end, piece.bytes.end);
        std::vector<ByteSpan> parts = piece.fields;
        if (piece.kind == PieceKind::section) parts.push_back(piece.name);
        if (piece.kind == PieceKind::key || piece.kind == PieceKind::gauge) {
            parts.push_back(piece.name);
            parts.push_back(piece.value);
        }
        if (piece.comment) parts.push_back(*piece.comment);
        // No span may reach into the line end, so the bound is line_end.begin and not the end of
        // the piece. An empty span passes.
        for (const ByteSpan& span : parts)
            EXPECT_TRUE(span.begin >= piece.bytes.begin && span.begin <= span.end &&
                        span.end <= piece.line_end.begin)
                << "line " << piece.line;
    }
    // Without this, a document that lost its last pieces would pass. An empty file needs no piece:
    // both sides are 0.
    EXPECT_EQ(at, document.bytes().size());
    EXPECT_EQ(std::size_t(line), document.config().lines.size());
}

struct StyleCase {
    const char* name;
    std::string bytes;
};

void PrintTo(const StyleCase& c, std::ostream* os) {
    *os << c.name;
}

class DocumentStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(DocumentStyle, GivesTheFileBackByteForByte) {
    auto document = PanelDocument::read(GetParam().bytes, "panel.cfg");
    ASSERT_TRUE(document) << document.error().text();
    // EXPECT_EQ would print both texts on failure, over a megabyte each for AMegabyteLine;
    // EXPECT_TRUE prints neither.
    EXPECT_TRUE(document->text() == GetParam().bytes);
    expect_pieces_tile(*document);
}

// Must end in a single line feed, as NoFinalLineEnd cuts exactly one character, and hold no
// carriage return, since with_line_ends replaces line feeds only.
const std::string kPanel =
    "// Banner\n[Window Titles]\nWindow00=Main\n\n[Window00]\nfile=panel.bmp\nsize_mm=640,480\n"
    "gauge00=Sarvek_Instr!GPS_Toggle, 10, 20, 19, 19, tGPS_PANEL\n";

std::string with_line_ends(const std::string& text, const std::string& line_end) {
    std::string out;
    for (char c : text) out += c == '\n' ? line_end : std::string(1, c);
    return out;
}

// MixedLineEnds has two carriage returns in a row, which make a blank line, and stops without a
// line end. The lone E9 bytes of Windows1252 are not valid UTF-8, while Utf8AboveAscii spells the
// same word with two bytes for each é.
INSTANTIATE_TEST_SUITE_P(
    Styles, DocumentStyle,
    ::testing::Values(
        StyleCase{"Lf", kPanel}, StyleCase{"CrLf", with_line_ends(kPanel, "\r\n")},
        StyleCase{"LoneCr", with_line_ends(kPanel, "\r")},
        StyleCase{"MixedLineEnds", "[Window00]\r\nfile=a.bmp\nsize_mm=1,2\r\rgauge00=A!B, 1, 2"},
        StyleCase{"ByteOrderMark", "\xEF\xBB\xBF" + kPanel},
        StyleCase{"OnlyAByteOrderMark", "\xEF\xBB\xBF"},
        StyleCase{"Windows1252", "[Window Titles]\r\nWindow00=Cockpit \xE9t\xE9 \x80\r\n" +
                                     with_line_ends(kPanel, "\r\n")},
        StyleCase{"Utf8AboveAscii", "[Window Titles]\nWindow00=Cockpit été €\n" + kPanel},
        StyleCase{"Tabs",
                  "[Window00]\t\nfile =\tpanel.bmp\t// note\ngauge00=DLA!radio,\t\t0,\t0\n"},
        StyleCase{"NoFinalLineEnd", kPanel.substr(0, kPanel.size() - 1)},
        StyleCase{"EndOfFileMark", kPanel + "\x1A"}, StyleCase{"Empty", ""},
        StyleCase{"BlankLinesOfSpaces", "  \n\t\n[Window00]\n   \n"},
        StyleCase{"LinesNotUnderstood", "key before any section\n[Window00\nnonsense\n=x\n;c\n"},
        StyleCase{"CommentInParameters", "[Window00]\ngauge00=A!B, 1, 2, 3, 4, p // n\n"},
        StyleCase{"AMegabyteLine",
                  "[Window00]\r\ngauge00=A!B, 1, 2, 3, 4, " + std::string(1 << 20, 'p') + "\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// One line of each kind, with the places of its parts.
TEST(DocumentPieces, HoldThePlacesOfTheirParts) {
    const std::string text =
        "[ Window00 ]\r\nFile = panel.bmp // the plate\r\ngauge01=Mod!G,  5,6,,7, p q \r\n";
    auto document = PanelDocument::read(text, "panel.cfg");
    ASSERT_TRUE(document);
    const auto raw = [&](ByteSpan span) { return std::string(document->raw(span)); };
    const Piece* section = document->line(1);
    EXPECT_EQ(section->kind, PieceKind::section);
    // The spaces inside the brackets are not part of the name, though the piece still holds their
    // bytes.
    EXPECT_EQ(raw(section->name), "Window00");
    EXPECT_EQ(raw(section->line_end), "\r\n");
    const Piece* key = document->line(2);
    EXPECT_EQ(key->kind, PieceKind::key);
    EXPECT_EQ(raw(key->name), "File");
    EXPECT_EQ(raw(key->value), "panel.bmp");
    ASSERT_TRUE(key->comment);
    EXPECT_EQ(raw(*key->comment), "// the plate");
    const Piece* gauge = document->line(3);
    EXPECT_EQ(gauge->kind, PieceKind::gauge);
    std::vector<std::string> fields;
    for (const ByteSpan& span : gauge->fields) fields.push_back(raw(span));
    // The empty field keeps its place, so 7 stays the fifth field instead of sliding to the
    // fourth. Numbers lose their spaces; the parameter string keeps the one in front and loses the
    // one at the end.
    EXPECT_EQ(fields, (std::vector<std::string>{"Mod!G", "5", "6", "", "7", " p q"}));
}

// A Windows-1252 file: places count one byte a character, as its text does.
TEST(DocumentPieces, PlacesInAWindows1252FileAreItsBytes) {
    // The title is seven bytes here, from 25 up to 32 in the file, but eleven in UTF-8, where each
    // é takes two. A place counted in the converted text would run past the line.
    const std::string text = "[Window Titles]\nWindow00=\xE9t\xE9 \xE9t\xE9\n";
    auto document = PanelDocument::read(text, "panel.cfg");
    ASSERT_TRUE(document);
    ASSERT_EQ(document->encoding(), TextEncoding::windows_1252);
    const WindowTitle& title = document->config().titles.at(0);
    EXPECT_EQ(title.title.text, "été été");
    const ByteSpan span = document->span_of(title.title);
    EXPECT_EQ(document->raw(span), "\xE9t\xE9 \xE9t\xE9");
    EXPECT_EQ(document->utf8(span), "été été");
}

// Binary mode keeps the carriage returns on Windows, where text mode would drop them from line
// ends. A file that cannot be opened gives an empty string.
std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The example panel and every input the reader's fuzzing kept: the
// document gives each back, and refuses just what the reader refuses.
TEST(DocumentFiles, EveryPanelOfTheRepositoryRoundTrips) {
    const std::filesystem::path source = GAUGE_SOURCE_DIR;
    std::vector<std::filesystem::path> files{source / "examples/jet_panel/panel.cfg"};
    for (const auto& entry :
         std::filesystem::directory_iterator(source / "fuzz/corpus/panel_texts"))
        files.push_back(entry.path());
    // Keeps the test from passing with little to read, should the folder lose its files.
    ASSERT_GT(files.size(), 100u);
    for (const std::filesystem::path& file : files) {
        const std::string bytes = file_bytes(file);
        auto document = PanelDocument::read(bytes, "panel.cfg");
        // Both reads get the same file name, so a name in the error text cannot make the two
        // differ.
        auto read = read_panel_text(bytes, "panel.cfg");
        // Stops here when only one of them refuses, since the lines below use either both errors
        // or the document.
        ASSERT_EQ(bool(document), bool(read)) << file;
        if (!document) {
            EXPECT_EQ(document.error().text(), read.error().text()) << file;
            continue;
        }
        EXPECT_TRUE(document->text() == bytes) << file;
        expect_pieces_tile(*document);
    }
}

}  // namespace
}  // namespace host::panel
