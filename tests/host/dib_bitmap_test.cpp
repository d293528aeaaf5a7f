// Bitmap resources: both row orders and both pixel formats from the fixture,
// the checks on damaged DIBs, and the PNG preview read back with Cairo.
#include "formats/dib_bitmap.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "fixtures.h"
#include "draw/png.h"
#include "records/module_resources.h"

namespace host {
namespace {

using testing::fixture_path;

// SetUp loads the library anew for each test. That matters because one of the tests writes into
// the loaded bitmap's header.
class FixtureBitmapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto loaded = load_module(fixture_path("fixture_library.dll"));
        ASSERT_TRUE(loaded) << loaded.error().text();
        module_ = std::make_unique<LoadedModule>(std::move(*loaded));
    }
    // A function that returns a value cannot use the ASSERT macros, which return nothing, so a
    // failed read is recorded with EXPECT.
    DibBitmap bitmap(uint32_t id) {
        auto b = read_bitmap_resource(*module_, id);
        EXPECT_TRUE(b) << b.error().text();
        return std::move(*b);
    }
    // Held by pointer because the fixture object exists before SetUp has a module to put in it.
    std::unique_ptr<LoadedModule> module_;
};

TEST_F(FixtureBitmapTest, ReadsAnEightBitBottomUpImageFromTheTop) {
    DibBitmap b = bitmap(201);
    EXPECT_EQ(b.width(), 3);
    EXPECT_EQ(b.height(), 2);
    EXPECT_EQ(b.header_size(), 40u);
    EXPECT_EQ(b.bits_per_pixel(), 8u);
    EXPECT_EQ(b.compression(), 0u);
    EXPECT_TRUE(b.bottom_up());
    // A DIB stores palette entries as blue, green, red and a spare byte. They are expected here in
    // the order red, green, blue, with the spare byte dropped.
    EXPECT_EQ(b.palette(), (std::vector<Rgb>{{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {16, 32, 240}}));
    // Indexed as [y][x] from the top of the image. The file stores these two rows the other way
    // round, and each row of 3 bytes is padded to 4.
    const uint8_t expected[2][3] = {{0, 1, 2}, {3, 2, 1}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(b.palette_index(x, y), expected[y][x]) << x << ", " << y;
            EXPECT_EQ(b.rgb(x, y), b.palette()[expected[y][x]]) << x << ", " << y;
        }
    }
    // The first column past the right edge and the row above the top. A position outside the image
    // gives no value, neither an error nor the nearest pixel.
    EXPECT_EQ(b.palette_index(3, 0), std::nullopt);
    EXPECT_EQ(b.rgb(0, -1), std::nullopt);
}

TEST_F(FixtureBitmapTest, ReadsATwentyFourBitTopDownImage) {
    DibBitmap b = bitmap(202);
    EXPECT_EQ(b.width(), 2);
    EXPECT_EQ(b.height(), 2);
    EXPECT_EQ(b.bits_per_pixel(), 24u);
    EXPECT_FALSE(b.bottom_up());
    EXPECT_TRUE(b.palette().empty());
    // Stored in the file as blue, green, red. A row takes 6 bytes and is padded to 8, so a reader
    // that forgot the padding would get the second row wrong.
    EXPECT_EQ(b.rgb(0, 0), (Rgb{10, 20, 30}));
    EXPECT_EQ(b.rgb(1, 0), (Rgb{40, 50, 60}));
    EXPECT_EQ(b.rgb(0, 1), (Rgb{70, 80, 90}));
    EXPECT_EQ(b.rgb(1, 1), (Rgb{100, 110, 120}));
    // Pixels of 24 bits are colours themselves, so even a position inside the image has no palette
    // index.
    EXPECT_EQ(b.palette_index(0, 0), std::nullopt);
}

// A checker lists errors by file: the module's file is the error's file, not
// a name made of the file and the bitmap.
TEST_F(FixtureBitmapTest, ADamagedBitmapIsAnErrorOfTheModuleFile) {
    auto bytes = module_->find_resource(kResourceBitmap, 202);
    ASSERT_TRUE(bytes) << bytes.error().text();
    const int32_t taller_than_its_pixels = 1000;
    // Offset 8 of the header is the height. The write goes through the view into the module's own
    // memory, so the next read of resource 202 meets the changed header. The positive 1000 also
    // replaces the negative height that marks a top-down image.
    std::memcpy(const_cast<uint8_t*>(bytes->data()) + 8, &taller_than_its_pixels, 4);
    auto damaged = read_bitmap_resource(*module_, 202);
    ASSERT_FALSE(damaged);
    EXPECT_EQ(damaged.error().file, module_->file());
    EXPECT_TRUE(damaged.error().text().starts_with(module_->file() + ": pixel rows"))
        << damaged.error().text();
}

// An 8-bit 2 x 1 DIB with a two-entry palette and the given header fields.
struct DibFields {
    int32_t width = 2;
    int32_t height = 1;
    uint16_t planes = 1;
    uint16_t bits = 8;
    uint32_t compression = 0;
    // Changes the count in the header and nothing else: make_dib writes two palette entries
    // whatever is given here, so a larger number claims entries that are not there.
    uint32_t colours = 2;
    // Palette index of the right-hand pixel. 1 is white, and 2 is the first index beyond the
    // palette.
    uint8_t second_pixel = 1;
    size_t cut = 0;    // bytes taken off the end
    size_t extra = 0;  // zero bytes added at the end
};

// The 52 bytes are a 40-byte header, two palette entries of 4 bytes and one row of 2 pixels padded
// to 4 bytes. The palette thus begins at 0x28 and the row at 0x30, the offsets that the expected
// messages quote.
std::vector<uint8_t> make_dib(const DibFields& f) {
    std::vector<uint8_t> b(40 + 8 + 4);
    // Copies the low n bytes of the value, which relies on a little-endian machine, as the DIB's
    // fields are little-endian.
    auto put = [&](size_t at, uint32_t v, size_t n) { std::memcpy(&b[at], &v, n); };
    put(0, 40, 4);
    put(4, uint32_t(f.width), 4);
    put(8, uint32_t(f.height), 4);
    put(12, f.planes, 2);
    put(14, f.bits, 2);
    put(16, f.compression, 4);
    put(32, f.colours, 4);
    put(44, 0x00FFFFFF, 4);  // white; entry 0 stays black
    b[48] = 0;
    b[49] = f.second_pixel;
    // Done last, so that the writes above have the full 52 bytes to work on. A cut of 20 leaves 32
    // bytes, less than the header; a cut of 2 leaves the row incomplete.
    b.resize(b.size() - f.cut + f.extra);
    return b;
}

struct DibCase {
    const char* name;
    DibFields fields;
    const char* message;  // empty: the DIB is good
};

// The sizes in the messages follow from the fields: 40 palette entries take 160 bytes (0xa0), and
// 1000 rows of 4 bytes take 4000 (0xfa0). In "RowWiderThanThirtyTwoBits" the 4 extra bytes leave
// exactly 8 after the palette, so a row size cut to 32 bits would fit and the damage would go
// unnoticed.
const DibCase kDibCases[] = {
    {"Good", {}, ""},
    {"HeaderCutShort", {.cut = 20}, "BITMAPINFOHEADER (offset 0x0, size 0x28) extends past end"},
    {"ZeroWidth", {.width = 0}, "bitmap size 0 x 1 is not usable"},
    {"ZeroHeight", {.height = 0}, "bitmap size 2 x 0 is not usable"},
    {"TwoPlanes", {.planes = 2}, "bitmap has 2 planes, not 1"},
    {"SevenBits", {.bits = 7}, "7 bits per pixel are no bitmap format (1, 4, 8, 16, 24 or 32)"},
    {"RunLengthEncoded",
     {.compression = 1},
     "bitmap compression 1 (run-length encoded, 8 bits) is not supported here"},
    {"NoCompressionOfABitmap", {.compression = 9}, "bitmap compression 9 is no compression"},
    {"PaletteTooLarge", {.colours = 300}, "palette of 300 entries is too large"},
    {"PaletteCutShort", {.colours = 40}, "palette (offset 0x28, size 0xa0) extends past end"},
    {"RowsCutShort", {.cut = 2}, "pixel rows (offset 0x30, size 0x4) extends past end"},
    {"TallerThanItsRows", {.height = 1000}, "pixel rows (offset 0x30, size 0xfa0) extends"},
    // A row of 0x100000008 bytes, which in 32 bits would look like 8.
    {"RowWiderThanThirtyTwoBits",
     {.width = 1431655768, .bits = 24, .extra = 4},
     "pixel rows (offset 0x30, size 0x100000008) extends past end"},
    {"IndexBeyondThePalette",
     {.second_pixel = 2},
     "pixel (1, 0) uses palette index 2 beyond the 2-entry palette"},
};

class DibCheckTest : public ::testing::TestWithParam<DibCase> {};

TEST_P(DibCheckTest, AcceptsOnlyAWellFormedDib) {
    auto bitmap = DibBitmap::parse(make_dib(GetParam().fields), "test.bmp");
    std::string message = GetParam().message;
    if (message.empty()) {
        ASSERT_TRUE(bitmap) << bitmap.error().text();
        // The right-hand pixel is the one with index 1, so white proves that both the palette and
        // the row were found at their places.
        EXPECT_EQ(bitmap->rgb(1, 0), (Rgb{255, 255, 255}));
        return;
    }
    ASSERT_FALSE(bitmap);
    // Searching backwards from position 0 finds the text there or not at all, so this asks whether
    // the message begins with the name given to parse.
    EXPECT_EQ(bitmap.error().text().rfind("test.bmp: ", 0), 0u) << bitmap.error().text();
    // The table holds only the telling part of a message, so it may stand anywhere in the text.
    EXPECT_NE(bitmap.error().text().find(message), std::string::npos) << bitmap.error().text();
}

INSTANTIATE_TEST_SUITE_P(Dibs, DibCheckTest, ::testing::ValuesIn(kDibCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether a DIB that does not decode is of a form Windows draws, which this
// reader leaves alone, or a damaged one.
TEST(DibForms, CompressedFormsAreNamedAsNotSupportedAndDamageIsNot) {
    // The compression numbers that Windows defines beside 0: two run-length encodings, bit fields,
    // JPEG and PNG.
    for (uint32_t compression : {1u, 2u, 3u, 4u, 5u}) {
        const auto reason = DibBitmap::unsupported_format(make_dib({.compression = compression}));
        ASSERT_TRUE(reason) << compression;
        EXPECT_NE(reason->find("is not supported here"), std::string::npos) << *reason;
    }
    // No reason is given for a good DIB, for an undefined compression or for a header cut short.
    // An empty answer therefore does not mean that the DIB can be decoded; parse decides that.
    EXPECT_EQ(DibBitmap::unsupported_format(make_dib({})), std::nullopt);
    EXPECT_EQ(DibBitmap::unsupported_format(make_dib({.compression = 9})), std::nullopt);
    EXPECT_EQ(DibBitmap::unsupported_format(make_dib({.cut = 20})), std::nullopt);
}

// A DIB of each depth Windows draws uncompressed, read as it draws it.
struct DepthCase {
    const char* name;
    uint16_t bits;
    int32_t width;
    int32_t height;  // negative: top-down
    std::vector<Rgb> palette;
    // The padding is left to depth_dib. With a positive height the first row here is the lowest
    // one, so it matches the last row of `pixels`.
    std::vector<std::vector<uint8_t>> stored_rows;  // in stored order, unpadded
    std::vector<std::vector<Rgb>> pixels;           // from the top left
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// One-bit pixels start at the high bit: 0x00 0x40 is nine black pixels and then a white one.
// Four-bit pixels start at the high half: 0x20 0x10 gives indices 2, 0 and 1. Sixteen-bit pixels
// hold 5 bits a colour, so 0x7C00 is full red, and 0x0421 has 1 in each colour, which 255 / 31
// widens to 8. In 32 bits the bytes are blue, green, red and one that is ignored, here 99 and 255.
const DepthCase kDepths[] = {
    // Ten pixels a row, so that a row spans a byte and a bit; bottom-up.
    {"OneBit",
     1,
     10,
     2,
     {kBlack, kWhite},
     {{0x00, 0x40}, {0xAA, 0x80}},
     {{kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack},
      {kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kWhite}}},
    {"OneBitTopDown",
     1,
     3,
     -2,
     {kBlack, kWhite},
     {{0xA0}, {0x40}},
     {{kWhite, kBlack, kWhite}, {kBlack, kWhite, kBlack}}},
    // A palette of three entries, as colours_used gives it.
    {"FourBits",
     4,
     3,
     1,
     {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}},
     {{0x20, 0x10}},
     {{{7, 8, 9}, {1, 2, 3}, {4, 5, 6}}}},
    {"SixteenBits",
     16,
     3,
     1,
     {},
     {{0x00, 0x7C, 0xE0, 0x03, 0x21, 0x04}},
     {{{255, 0, 0}, {0, 255, 0}, {8, 8, 8}}}},
    {"ThirtyTwoBits", 32, 2, 1, {}, {{10, 20, 30, 99, 0, 0, 0, 255}}, {{{30, 20, 10}, kBlack}}},
};

std::vector<uint8_t> depth_dib(const DepthCase& c) {
    // The header starts as zeros, so the compression stays 0, meaning uncompressed, along with the
    // other fields not set below.
    std::vector<uint8_t> b(40);
    auto put = [&](size_t at, uint32_t v, size_t n) { std::memcpy(&b[at], &v, n); };
    put(0, 40, 4);
    put(4, uint32_t(c.width), 4);
    // The conversion keeps the bits of a negative height: -2 is stored as 0xFFFFFFFE, which the
    // reader takes for two rows from the top down.
    put(8, uint32_t(c.height), 4);
    put(12, 1, 2);
    put(14, c.bits, 2);
    // For "FourBits" this is 3 and not the 16 that four bits could name. A reader that assumed 16
    // entries would look for the row far past its place.
    put(32, uint32_t(c.palette.size()), 4);
    for (const Rgb& entry : c.palette) b.insert(b.end(), {entry.b, entry.g, entry.r, 0});
    // Taken by copy, since the padding lengthens the row and the case itself is const.
    for (std::vector<uint8_t> row : c.stored_rows) {
        // Rounds up to a multiple of 4 bytes with zeros: 2 bytes become 4, 6 become 8, and 8 stay
        // 8.
        row.resize((row.size() + 3) / 4 * 4);
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

class DibDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(DibDepthTest, ReadsEveryPixelAsWindowsDrawsIt) {
    const DepthCase& c = GetParam();
    auto bitmap = DibBitmap::parse(depth_dib(c), "depth.bmp");
    ASSERT_TRUE(bitmap) << bitmap.error().text();
    EXPECT_EQ(bitmap->bits_per_pixel(), c.bits);
    EXPECT_EQ(bitmap->bottom_up(), c.height > 0);
    // Depths up to 8 bits store palette indices; the deeper ones store colours.
    EXPECT_EQ(bitmap->has_palette_pixels(), c.bits <= 8);
    for (size_t y = 0; y < c.pixels.size(); ++y)
        for (size_t x = 0; x < c.pixels[y].size(); ++x)
            EXPECT_EQ(bitmap->rgb(int32_t(x), int32_t(y)), c.pixels[y][x]) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Depths, DibDepthTest, ::testing::ValuesIn(kDepths),
                         [](const auto& info) { return std::string(info.param.name); });

// The good 2 x 1 DIB of make_dib in a .bmp file: the 14-byte file header,
// the DIB's headers and palette, `gap` bytes of 0xEE, then the rows.
std::vector<uint8_t> make_bmp_file(size_t gap = 0) {
    std::vector<uint8_t> dib = make_dib({});
    // Where the pixel row begins within the DIB: after its header and its two palette entries. It
    // also splits the DIB in two, so that the gap can go between.
    const size_t rows = 40 + 8;
    std::vector<uint8_t> file = {'B', 'M'};
    // Fills the rest of the file header with zeros. The file size and the row offset are written
    // in once the total is known.
    file.resize(14);
    file.insert(file.end(), dib.begin(), dib.begin() + rows);
    // 0xEE is far beyond the two-entry palette, so a reader that took the rows from right behind
    // the palette would fail instead of finding plausible pixels.
    file.insert(file.end(), gap, 0xEE);
    file.insert(file.end(), dib.begin() + rows, dib.end());
    auto put = [&](size_t at, uint32_t v) { std::memcpy(&file[at], &v, 4); };
    put(2, uint32_t(file.size()));
    // Counted from the start of the file, not of the DIB: 62 (0x3e) without a gap and 68 with a
    // gap of 6.
    put(10, uint32_t(14 + rows + gap));
    return file;
}

void put_word(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    std::memcpy(&bytes[at], &value, 4);
}

struct BmpFileCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;  // empty: the file is good
};

// Takes the bytes by value, so each case in the table below spoils a copy of its own. Four bytes
// are replaced even where the field is shorter.
std::vector<uint8_t> spoilt(std::vector<uint8_t> bytes, size_t at, uint32_t value) {
    put_word(bytes, at, value);
    return bytes;
}

std::vector<uint8_t> cut_to(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

// The good file has 66 bytes: headers up to 54, palette up to 62, then the row. Offset 20 thus
// falls in the headers, 58 in the palette, and 64 leaves 2 of the 4 row bytes. In "NoBM" the value
// 0x00004142 is stored as "BA", so the second letter alone is wrong; the zeros after it land in
// the size field, which is ignored.
const BmpFileCase kBmpFileCases[] = {
    {"Good", make_bmp_file(), ""},
    {"RowsAfterAGap", make_bmp_file(6), ""},
    {"FileSizeFieldIgnored", spoilt(make_bmp_file(), 2, 0), ""},
    {"NoBM", spoilt(make_bmp_file(), 0, 0x00004142),
     "not a BMP file: it does not begin with \"BM\""},
    {"CutInsideTheFileHeader",
     {'B', 'M', 0, 0},
     "BITMAPFILEHEADER (offset 0x0, size 0xe) extends past end of file (size 0x4)"},
    {"CutInsideTheInfoHeader", cut_to(make_bmp_file(), 30),
     "BITMAPINFOHEADER (offset 0xe, size 0x28) extends past end"},
    {"RowsInsideTheHeaders", spoilt(make_bmp_file(), 10, 20),
     "puts the pixel rows at offset 0x14, inside the headers"},
    {"RowsInsideThePalette", spoilt(make_bmp_file(), 10, 58),
     "puts the pixel rows at offset 0x3a, inside the palette, which ends at 0x3e"},
    {"RowsPastTheEnd", spoilt(make_bmp_file(), 10, 64),
     "pixel rows (offset 0x40, size 0x4) extends past end"},
};

class BmpFileTest : public ::testing::TestWithParam<BmpFileCase> {};

TEST_P(BmpFileTest, ReadsTheRowsWhereTheFileHeaderPutsThem) {
    // The offsets in these messages count from the start of the file, so the info header stands at
    // 0xe here, where a bare DIB has it at 0x0.
    auto bitmap = DibBitmap::parse_file_bytes(GetParam().bytes, "panel.bmp");
    std::string message = GetParam().message;
    if (message.empty()) {
        ASSERT_TRUE(bitmap) << bitmap.error().text();
        // Both pixels are checked because rows read from a wrong offset could still give one right
        // colour by chance.
        EXPECT_EQ(bitmap->rgb(0, 0), (Rgb{0, 0, 0}));
        EXPECT_EQ(bitmap->rgb(1, 0), (Rgb{255, 255, 255}));
        return;
    }
    ASSERT_FALSE(bitmap);
    EXPECT_EQ(bitmap.error().text().rfind("panel.bmp: ", 0), 0u) << bitmap.error().text();
    EXPECT_NE(bitmap.error().text().find(message), std::string::npos) << bitmap.error().text();
}

INSTANTIATE_TEST_SUITE_P(Files, BmpFileTest, ::testing::ValuesIn(kBmpFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BmpFile, IsReadFromItsPathAndAMissingOneIsNamed) {
    // The process number keeps test programs that run at the same time from writing to one
    // another's file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("host_background_" + std::to_string(::getpid()) + ".bmp"))
                           .string();
    std::vector<uint8_t> bytes = make_bmp_file(2);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    auto read = read_bmp_file(path);
    // Removed before the result is checked, because a failing ASSERT leaves the test at once and
    // the file would stay behind.
    std::remove(path.c_str());
    ASSERT_TRUE(read) << read.error().text();
    EXPECT_EQ(read->rgb(1, 0), (Rgb{255, 255, 255}));

    auto missing = read_bmp_file("/nonexistent/panel/background.bmp");
    ASSERT_FALSE(missing);
    // The text ends with the system's own words for the failure, so a caller can tell a missing
    // file from an unreadable one.
    EXPECT_EQ(missing.error().text(),
              "/nonexistent/panel/background.bmp: cannot be read: No such file or directory");
}

TEST_F(FixtureBitmapTest, PngPreviewHoldsTheSamePixels) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("host_preview_" + std::to_string(::getpid()) + ".png"))
                           .string();
    // One paletted bottom-up image and one 24-bit top-down image. Both go to the same path, so the
    // second write also has to replace an existing file.
    for (uint32_t id : {201u, 202u}) {
        DibBitmap b = bitmap(id);
        auto written = draw::write_png(b, path);
        ASSERT_TRUE(written) << written.error().text();
        auto read = draw::read_png(path);
        ASSERT_TRUE(read) << read.error().text();
        // Fatal, since the loops below take their bounds from the source bitmap and use them to
        // read the PNG's pixels.
        ASSERT_EQ(read->width(), b.width());
        ASSERT_EQ(read->height(), b.height());
        // Every pixel as it stands, black too, and opaque.
        for (int y = 0; y < b.height(); ++y) {
            for (int x = 0; x < b.width(); ++x) {
                const uint32_t p = read->pixel(x, y);
                // The pixel word holds alpha in its top byte, then red, green and blue, so the
                // shifts by 16, 8 and 0 take out the colours.
                EXPECT_EQ((Rgb{uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)}), b.rgb(x, y))
                    << id << ": " << x << ", " << y;
                // Checked for black as well: the preview shows the stored picture, so black must
                // not become transparent.
                EXPECT_EQ(p >> 24, 0xFFu) << id << ": " << x << ", " << y;
            }
        }
    }
    std::remove(path.c_str());
}

TEST_F(FixtureBitmapTest, PngWriterNamesAPathItCannotWrite) {
    // The directory does not exist, so opening the file fails whatever the rights of the user
    // running the test.
    auto written = draw::write_png(bitmap(201), "/nonexistent/dir/preview.png");
    ASSERT_FALSE(written);
    // Only the start of the message is fixed; what follows may name the reason.
    EXPECT_EQ(written.error().text().rfind("/nonexistent/dir/preview.png: cannot write PNG", 0), 0u)
        << written.error().text();
}

}  // namespace
}  // namespace host
