/*
 * Checks decode_bitmap against files that write_bitmap_file has really written. Two tests compare
 * each decoded pixel with the source image, one per colour depth. The parameterised test takes the
 * bytes of a good indexed file, spoils them in one way per table row, and expects a FaceError with
 * the right file name and reason.
 */
#include "bitmap_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "bitmap_file.h"
#include "face_error.h"

namespace {

namespace fs = std::filesystem;

host::Rgb rgb(Rgb c) {
    return {c.r, c.g, c.b};
}

// Writes an image with bitmap_file and hands back the file's bytes.
class WrittenBitmap : public testing::Test {
  protected:
    // path_ is the same for each test in a process, so the file is removed before the next one
    // writes it.
    void TearDown() override { fs::remove(path_); }

    // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that has
    // a result.
    template <typename Image>
    std::vector<uint8_t> bytes_of(const Image& image) {
        EXPECT_TRUE(write_bitmap_file(path_.string(), image));
        std::ifstream file(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    // Three wide so that rows need padding, two high and every pixel
    // different so that a flipped or shifted row shows.
    IndexedImage indexed() const {
        IndexedImage image;
        image.width = 3;
        image.height = 2;
        // Red runs 1, 11, 21 up to 51 over entries 1 to 6, so a wrong index shows as a wrong
        // colour.
        for (int i = 0; i < 6; ++i) image.palette[i + 1] = {uint8_t(10 * i + 1), 2, 3};
        image.pixels = {1, 2, 3, 4, 5, 6};
        return image;
    }

    fs::path path_ =
        fs::temp_directory_path() / ("button_faces_test_" + std::to_string(getpid()) + ".bmp");
};

TEST_F(WrittenBitmap, IndexedPixelsComeBackTopRowFirst) {
    const IndexedImage image = indexed();
    const host::DibBitmap decoded = decode_bitmap(bytes_of(image), "a.bmp");
    EXPECT_EQ(decoded.bits_per_pixel(), 8u);
    // Fatal, so that the colour comparisons run only with a full palette.
    ASSERT_EQ(decoded.palette().size(), 256u);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(decoded.rgb(x, y), rgb(image.palette[image.at(x, y)]));
    }
}

TEST_F(WrittenBitmap, TrueColourPixelsComeBackTopRowFirst) {
    RgbImage image;
    image.width = 3;
    image.height = 2;
    for (int i = 0; i < 6; ++i)
        image.pixels.push_back({uint8_t(i), uint8_t(40 + i), uint8_t(90 + i)});
    const host::DibBitmap decoded = decode_bitmap(bytes_of(image), "a.bmp");
    EXPECT_EQ(decoded.bits_per_pixel(), 24u);
    EXPECT_TRUE(decoded.palette().empty());
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_EQ(decoded.rgb(x, y), rgb(image.at(x, y)));
    }
}

// Stores value little-endian, the order in which decode_bitmap reads header words back.
void put32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = uint8_t(value >> (8 * i));
}

// One way to spoil a good file. message need only be part of the error text, whether the host's
// parser or decode_bitmap produced it.
struct Damage {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> spoil;
    const char* message;
};

// What the host's reader refuses in any bitmap, and what the generator's
// own rules refuse in what it writes.
const Damage kDamage[] = {
    {"TopDownRows", [](auto& b) { put32(b, 22, uint32_t(-2)); }, "not stored bottom-up"},
    {"LargerInfoHeader", [](auto& b) { put32(b, 14, 108); },
     "palette (offset 0x7a, size 0x400) extends past end of file"},
    {"Compressed", [](auto& b) { put32(b, 30, 1); },
     "compression 1 (run-length encoded, 8 bits) is not supported"},
    {"ShortPalette", [](auto& b) { put32(b, 46, 16); }, "not 256 entries"},
    // The host reads 4 bits a pixel; the art has 8 or 24.
    {"FourBitsPerPixel",
     [](auto& b) {
         b[28] = 4;
         put32(b, 46, 16);
     },
     "4 bits per pixel, not 8 or 24"},
    {"Truncated", [](auto& b) { b.resize(b.size() - 2); }, "pixel rows"},
    {"EndsInsideTheHeader",
     [](auto& b) {
         b.resize(20);
         put32(b, 2, 20);
     },
     "BITMAPINFOHEADER (offset 0xe, size 0x28) extends past end"},
    {"PixelsMissing",
     [](auto& b) {
         // The indexed file is 1078 bytes of headers and palette plus two 4-byte rows, 1086 in
         // all, so this removes exactly the pixels.
         b.resize(b.size() - 8);
         put32(b, 2, uint32_t(b.size()));
     },
     "pixel rows"},
    {"WrongFileSizeField", [](auto& b) { put32(b, 2, uint32_t(b.size() + 4)); }, "wrong file size"},
    {"BytesAfterThePixels",
     [](auto& b) {
         b.resize(b.size() + 4);
         // With the size field corrected to 1090, the file gets as far as the last check, where
         // 1078 + 8 does not match.
         put32(b, 2, uint32_t(b.size()));
     },
     "pixel data is not the size"},
    {"GapBeforeThePixels",
     [](auto& b) {
         // 1078 is where the palette ends. Both the size and the pixel offset are updated, so the
         // gap itself is the only thing left to refuse.
         b.insert(b.begin() + 1078, 4, 0);
         put32(b, 2, uint32_t(b.size()));
         put32(b, 10, 1082);
     },
     "pixels do not follow the palette directly"},
};

class DamagedBitmap : public WrittenBitmap, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedBitmap, IsRejectedNamingTheFile) {
    std::vector<uint8_t> bytes = bytes_of(indexed());
    GetParam().spoil(bytes);
    try {
        decode_bitmap(bytes, "damaged.bmp");
        FAIL() << "accepted";
    } catch (const FaceError& error) {
        const std::string what = error.what();
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(what.rfind("damaged.bmp: ", 0), 0u) << what;
        EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
    }
}

// The row's name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedBitmap, testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
