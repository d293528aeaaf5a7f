// A panel configuration's bytes as text: every line ending and encoding a
// designer's editor writes is read alike, and a file that is not text is
// refused with a message that names the file and the place.
#include "config/panel_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "config/panel_config.h"
#include "config/panel_document.h"

namespace host::panel {
namespace {

using Lines = std::vector<std::string>;

// Bytes with NULs in them, from a literal.
template <std::size_t N>
std::string bytes(const char (&literal)[N]) {
    // The length is passed because a string built from a bare pointer would stop at the first NUL.
    // N counts the terminator that the compiler adds to a literal, so it is taken off.
    return std::string(literal, N - 1);
}

// One input for two tests: the decoder must give these lines in UTF-8 without their line ends, and
// the document must give back the bytes unchanged.
struct DecodeCase {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    Lines lines;
};

// Test names say which case failed; the bytes of the case would not.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, GivesUtf8Lines) {
    auto text = decode_panel_text(GetParam().bytes, "panel/panel.cfg");
    // An ASSERT, since the text cannot be looked at after a failed read; the error's wording is
    // printed to show why it failed.
    ASSERT_TRUE(text) << text.error().text();
    EXPECT_EQ(text->encoding, GetParam().encoding);
    EXPECT_EQ(text->lines, GetParam().lines);
}

// What the reader takes, the document gives back byte for byte.
TEST_P(DecodeTest, RoundTripsThroughTheDocument) {
    auto document = PanelDocument::read(GetParam().bytes, "panel/panel.cfg");
    ASSERT_TRUE(document) << document.error().text();
    // The decoded lines alone could not give this back: they have lost the kind of line end, the
    // byte-order mark, the Windows-1252 bytes and a closing 0x1A. The document has to remember
    // these, or saving an untouched file would change it.
    EXPECT_EQ(document->text(), GetParam().bytes);
    EXPECT_EQ(document->encoding(), GetParam().encoding);
}

// CR LF, LF and a lone CR each end one line, so "a\r\n\r\n\nb" is a, two blank lines and b. A line
// end at the end of the file adds no empty line, and an empty file has no lines. In the
// Windows-1252 row the byte 0xE9 followed by a plain t is not valid UTF-8, so the bytes are read
// in the other encoding. A 0x1A as the last byte is dropped from the lines.
INSTANTIATE_TEST_SUITE_P(
    Encodings, DecodeTest,
    ::testing::Values(
        DecodeCase{
            "Lf", "[Window00]\nfile=a.bmp\n", TextEncoding::utf8, {"[Window00]", "file=a.bmp"}},
        DecodeCase{"CrLf",
                   "[Window00]\r\nfile=a.bmp\r\n",
                   TextEncoding::utf8,
                   {"[Window00]", "file=a.bmp"}},
        DecodeCase{
            "LoneCr", "[Window00]\rfile=a.bmp", TextEncoding::utf8, {"[Window00]", "file=a.bmp"}},
        DecodeCase{"BlankLinesCount", "a\r\n\r\n\nb", TextEncoding::utf8, {"a", "", "", "b"}},
        DecodeCase{"NoFinalLineEnd", "a\nb", TextEncoding::utf8, {"a", "b"}},
        DecodeCase{"Empty", "", TextEncoding::utf8, {}},
        DecodeCase{"ByteOrderMark",
                   "\xEF\xBB\xBF[Window00]\n",
                   TextEncoding::utf8_with_bom,
                   {"[Window00]"}},
        DecodeCase{"Utf8Title",
                   "Window00=Cockpit \xC3\xA9t\xC3\xA9",
                   TextEncoding::utf8,
                   {"Window00=Cockpit \xC3\xA9t\xC3\xA9"}},
        // Notepad's "ANSI": é is 0xE9, the euro sign 0x80.
        DecodeCase{"Windows1252",
                   "Window00=\xE9t\xE9 \x80",
                   TextEncoding::windows_1252,
                   {"Window00=\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"}},
        DecodeCase{"TabsAndFormFeed", "a=\t1\f", TextEncoding::utf8, {"a=\t1\f"}},
        DecodeCase{"DosEndOfFile", "a=1\r\n\x1A", TextEncoding::utf8, {"a=1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that must be refused, with the whole message. Two tests use it, so the reader and the
// document must agree on the wording to the letter.
struct RefusalCase {
    const char* name;
    std::string bytes;
    std::string message;
};

// Test names say which case failed; the bytes of the case would not.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, NamesTheFileAndThePlace) {
    // This goes through the full reader and not just the decoder, which shows that the decoder's
    // message reaches the caller unchanged.
    auto read = read_panel_text(GetParam().bytes, "panel/panel.cfg");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().text(), GetParam().message);
}

// What the reader refuses, the document refuses alike, for editing too.
TEST_P(RefusalTest, IsRefusedForEditingAlike) {
    auto document = PanelDocument::read(GetParam().bytes, "panel/panel.cfg");
    ASSERT_FALSE(document);
    EXPECT_EQ(document.error().text(), GetParam().message);
}

// Offsets count from 0 in the raw file. In the first row "[Window00]" and its line end take 11
// bytes and "file=a" 6, so the NUL is at 17, or 0x11. A UTF-8 mark counts as well: its 3 bytes and
// "a=" put the bad byte at 5. 0x1A is refused here because text follows it. The UTF-32 mark begins
// with the two bytes of the UTF-16 mark, so the longer one has to be tested first.
INSTANTIATE_TEST_SUITE_P(
    NotText, RefusalTest,
    ::testing::Values(
        RefusalCase{"Nul", bytes("[Window00]\nfile=a\0.bmp\n"),
                    "panel/panel.cfg: not a text file: NUL byte on line 2 (byte offset 0x11)"},
        RefusalCase{"Bitmap", bytes("BM\x36\x00\x00\x00"),
                    "panel/panel.cfg: not a text file: NUL byte on line 1 (byte offset 0x3)"},
        RefusalCase{"ControlCharacter", "a=1\r\nb=\x07",
                    "panel/panel.cfg: not a text file: control character 0x07 on line 2 (byte "
                    "offset 0x7)"},
        RefusalCase{"EndOfFileMarkInside", "a=1\x1A\nb=2",
                    "panel/panel.cfg: not a text file: control character 0x1a on line 1 (byte "
                    "offset 0x3)"},
        RefusalCase{"UndefinedInWindows1252", "a=\xE9\n\x81",
                    "panel/panel.cfg: not a text file: byte 0x81 on line 2 (byte offset 0x4) is "
                    "neither UTF-8 nor Windows-1252 text"},
        RefusalCase{"BrokenUtf8AfterMark",
                    "\xEF\xBB\xBF"
                    "a=\xE9",
                    "panel/panel.cfg: not a text file: byte 0xe9 on line 1 (byte offset 0x5) is "
                    "not UTF-8, though the file starts with a UTF-8 mark"},
        RefusalCase{"Utf16", bytes("\xFF\xFE[\0W\0"),
                    "panel/panel.cfg: is UTF-16 text (it starts with a UTF-16 byte-order mark); "
                    "save it as ANSI or UTF-8"},
        RefusalCase{"Utf32", bytes("\xFF\xFE\0\0[\0\0\0"),
                    "panel/panel.cfg: is UTF-32 text (it starts with a UTF-32 byte-order mark); "
                    "save it as ANSI or UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PanelText, RefusesAFileLargerThanTheBound) {
    // One byte over the bound, filled with plain letters, so nothing but the size can cause the
    // refusal.
    std::string bytes(kMaxPanelFileBytes + 1, 'a');
    auto text = decode_panel_text(bytes, "big.cfg");
    ASSERT_FALSE(text);
    // The byte count follows the constant, but "64 MiB" is written out, so a change of the bound
    // means a change of this wording too.
    EXPECT_EQ(text.error().text(),
              "big.cfg: is " + std::to_string(kMaxPanelFileBytes + 1) +
                  " bytes long; a panel configuration of more than 64 MiB is not read");
}

// Gives each test a folder of its own for real files. gtest calls SetUp before and TearDown after
// every test, so a test finds no files left by the one before it.
class PanelFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id is in the name so that test programs running at the same time do not
        // write into or delete each other's folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("panel_file_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Returns the path as a string, ready for read_panel_file. A second call with the same name
    // replaces the file.
    std::string write(const std::string& name, const std::string& bytes) {
        std::filesystem::path path = folder_ / name;
        // Binary mode keeps the line ends as given. The stream is a temporary that closes at the
        // end of the statement, so the bytes are written out before a test reads them.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::filesystem::path folder_;
};

TEST_F(PanelFileTest, ReadsAFileUnderTheNameGiven) {
    std::string path = write("panel.cfg", "[Window00]\r\nfile=a.bmp\r\nsize_mm=640,480\r\n");
    // The first argument is the path to open, the second the name to record and to use in
    // messages, so the temporary folder's path does not show up in the results.
    auto read = read_panel_file(path, "panel/panel.cfg");
    ASSERT_TRUE(read) << read.error().text();
    EXPECT_EQ(read->config.file, "panel/panel.cfg");
    EXPECT_TRUE(read->findings.empty());
    EXPECT_EQ(read->config.reading_order, std::vector<int>{0});
}

TEST_F(PanelFileTest, RefusesAMissingFileOrAFolder) {
    auto missing = read_panel_file((folder_ / "none.cfg").string(), "panel/none.cfg");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().text(), "panel/none.cfg: cannot be read: no such file");
    // A folder exists but cannot be read as text, so it gets a reason of its own instead of "no
    // such file".
    auto folder = read_panel_file(folder_.string(), "panel");
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error().text(), "panel: cannot be read: not a regular file");
}

// Several megabytes of gauge lines, and one line of a megabyte, read like
// any other file.
TEST_F(PanelFileTest, ReadsMegabytesAndLongLines) {
    std::string text = "[Window00]\nsize_mm=1024,768\n";
    // The first 90 rounds give the numbers 10 to 99; rounds 90 to 99 start again at 10 and repeat
    // 10 to 19.
    for (int i = 0; i < 100; ++i)
        text += "gauge" + std::to_string(10 + i % 90) + "=Module!Gauge, 1, 2, 3, 4, " +
                std::string(40'000, 'p') + "\n";
    // This still belongs to [Window00], since no other section was opened after the gauges.
    text += "type=" + std::string(1'000'000, 'x') + "\n";
    // Guards the test itself: 100 lines of 40,000 characters and one of a million come to just
    // over five million bytes, and a shorter text would no longer test size.
    ASSERT_GT(text.size(), 5'000'000u);
    auto read = read_panel_file(write("big.cfg", text), "big.cfg");
    ASSERT_TRUE(read) << read.error().text();
    // Numbers 10 to 99 once each; the ten that come again are findings.
    EXPECT_EQ(read->config.window(0)->gauges.size(), 90u);
    EXPECT_EQ(read->findings.size(), 10u);
    // The full length shows that a long value is not cut off.
    EXPECT_EQ(read->config.window(0)->type->text.size(), 1'000'000u);
}

}  // namespace
}  // namespace host::panel
