// The drawing layer as both backends must keep it: a bitmap's pure black
// left out, PNG files that give back the pixels they were written from
// (a bitmap as it stands, opaque), a picture placed pixel on pixel copied
// as it is, and failures that name the file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "draw/canvas.h"
#include "draw/image.h"
#include "draw/png.h"
#include "formats/dib_bitmap.h"

namespace host::draw {
namespace {

// A 3 x 2 bottom-up 24-bit DIB: black, red, grey over white, black, blue.
DibBitmap small_bitmap() {
    // A 40-byte header, then two rows of 12 bytes: three pixels take 9 bytes, and a DIB pads each
    // row to a multiple of four. The padding keeps the zeros of this fill.
    std::vector<uint8_t> bytes(40 + 2 * 12, 0);
    // Stores the value lowest byte first, as the header's fields are laid out.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, 3);
    // A positive height is what makes the rows run bottom-up.
    put32(8, 2);
    bytes[12] = 1;
    bytes[14] = 24;
    const uint8_t rows[2][9] = {{255, 255, 255, 0, 0, 0, 255, 0, 0},  // bottom row, BGR
                                {0, 0, 0, 0, 0, 255, 128, 128, 128}};
    // Row y starts at byte 40 + 12y, so the bottom row is at 40 and the top one at 52.
    for (int y = 0; y < 2; ++y)
        for (int i = 0; i < 9; ++i) bytes[40 + size_t(y) * 12 + size_t(i)] = rows[y][i];
    return DibBitmap::parse(bytes, "small.bmp").value();
}

// A file of this run's own, whichever build of the tests runs beside it.
std::string scratch_png(const std::string& name) {
    // The clock's count sets runs apart; within a run, the name passed in does.
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return (std::filesystem::temp_directory_path() /
            ("draw_test_" + name + "_" + std::to_string(now) + ".png"))
        .string();
}

TEST(DrawImage, ABitmapLeavesPureBlackOutAndKeepsEveryOtherPixelOpaque) {
    auto image = Image::from_bitmap(small_bitmap(), "small.bmp");
    ASSERT_TRUE(image) << image.error().text();
    // Values are 0xAARRGGBB, indexed from the top row down. Red, stored as 0, 0, 255, is expected
    // as 0xFFFF0000, while black loses its alpha too and becomes 0.
    const uint32_t expected[2][3] = {{0x00000000u, 0xFFFF0000u, 0xFF808080u},
                                     {0xFFFFFFFFu, 0x00000000u, 0xFF0000FFu}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(image->pixel(x, y), expected[y][x]) << x << ", " << y;
}

TEST(DrawImage, SizesNoBackendDrawsAreRefusedWithTheSize) {
    // A zero width, a negative height, and a width that is too large although the picture would
    // hold only 80000 pixels.
    for (auto [w, h] : {std::pair{0, 5}, {5, -1}, {40000, 2}}) {
        auto image = Image::blank(w, h);
        ASSERT_FALSE(image);
        EXPECT_NE(image.error().text().find(std::to_string(w) + " x " + std::to_string(h)),
                  std::string::npos)
            << image.error().text();
    }
}

TEST(DrawPng, APictureComesBackAsItWasWrittenFromFileAndFromBytes) {
    // This picture mixes transparent and opaque pixels, so the round trip has to preserve alpha as
    // well as colour.
    Image picture = Image::from_bitmap(small_bitmap(), "small.bmp").value();
    const std::string path = scratch_png("picture");
    ASSERT_TRUE(write_png(picture, path));
    auto read = read_png(path);
    ASSERT_TRUE(read) << read.error().text();
    ASSERT_EQ(read->width(), 3);
    ASSERT_EQ(read->height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(read->pixel(x, y), picture.pixel(x, y)) << x << ", " << y;
    auto bytes = png_bytes(picture);
    ASSERT_TRUE(bytes) << bytes.error().text();
    EXPECT_EQ(bytes->substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::remove(path.c_str());
}

TEST(DrawPng, ABitmapAsItStandsIsOpaqueWithItsBlack) {
    const std::string path = scratch_png("bitmap");
    // The bitmap goes to the writer directly, not through Image::from_bitmap, which would turn its
    // black transparent.
    ASSERT_TRUE(write_png(small_bitmap(), path));
    auto read = read_png(path);
    ASSERT_TRUE(read) << read.error().text();
    EXPECT_EQ(read->pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(read->pixel(1, 1), 0xFF000000u);
    EXPECT_EQ(read->pixel(2, 1), 0xFF0000FFu);
    std::remove(path.c_str());
}

TEST(DrawPng, FailuresNameTheFile) {
    // The folder does not exist, so the same path fails for writing and for reading.
    const std::string missing =
        (std::filesystem::temp_directory_path() / "no_such_folder_draw" / "x.png").string();
    auto written = write_png(small_bitmap(), missing);
    ASSERT_FALSE(written);
    // Searching backwards from position 0 can match only at the start, so the message must begin
    // with the path.
    EXPECT_EQ(written.error().text().rfind(missing + ": cannot write PNG", 0), 0u)
        << written.error().text();
    auto read = read_png(missing);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().text().rfind(missing + ": cannot read the PNG file", 0), 0u)
        << read.error().text();
}

TEST(DrawCanvas, APicturePlacedPixelOnPixelIsCopiedAsItIs) {
    const Image bitmap = Image::from_bitmap(small_bitmap(), "small.bmp").value();
    Image target = Image::blank(6, 4).value();
    {
        // The block ends the canvas's life before the target's pixels are read.
        Canvas canvas(target);
        canvas.fill({0, 0, 1});
        // The shift adds to the paint position: 1 + 2 puts the left edge at x = 3, and the top
        // stays at y = 1.
        canvas.translate(1, 0);
        canvas.paint(bitmap, 2, 1);
    }
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 3 && y >= 1 && y < 3;
            const uint32_t under = inside ? bitmap.pixel(x - 3, y - 1) : 0;
            // Where the bitmap's alpha is 0 the blue fill must show through: (3, 1) falls on its
            // black pixel (0, 0) and stays blue, while (4, 1) turns red.
            EXPECT_EQ(target.pixel(x, y), under >> 24 ? under : 0xFF0000FFu) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace host::draw
