#include "bitmap_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "face_error.h"

namespace {

namespace fs = std::filesystem;

// Writes an image with bitmap_file and hands back the file's bytes.
class WrittenBitmap : public testing::Test {
  protected:
    void TearDown() override { fs::remove(path_); }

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
        for (int i = 0; i < 6; ++i) image.palette[i + 1] = {uint8_t(10 * i + 1), 2, 3};
        image.pixels = {1, 2, 3, 4, 5, 6};
        return image;
    }

    fs::path path_ =
        fs::temp_directory_path() / ("button_faces_test_" + std::to_string(getpid()) + ".bmp");
};

TEST_F(WrittenBitmap, IndexedPixelsComeBackTopRowFirst) {
    const IndexedImage image = indexed();
    const DecodedBitmap decoded = decode_bitmap(bytes_of(image), "a.bmp");
    EXPECT_EQ(decoded.bits_per_pixel, 8);
    ASSERT_EQ(decoded.palette.size(), 256u);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_EQ(decoded.at(x, y), image.palette[image.at(x, y)]);
    }
}

TEST_F(WrittenBitmap, TrueColourPixelsComeBackTopRowFirst) {
    RgbImage image;
    image.width = 3;
    image.height = 2;
    for (int i = 0; i < 6; ++i)
        image.pixels.push_back({uint8_t(i), uint8_t(40 + i), uint8_t(90 + i)});
    const DecodedBitmap decoded = decode_bitmap(bytes_of(image), "a.bmp");
    EXPECT_EQ(decoded.bits_per_pixel, 24);
    EXPECT_TRUE(decoded.palette.empty());
    EXPECT_EQ(decoded.pixels, image.pixels);
}

void put32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = uint8_t(value >> (8 * i));
}

struct Damage {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> spoil;
    const char* message;
};

const Damage kDamage[] = {
    {"TopDownRows", [](auto& b) { put32(b, 22, uint32_t(-2)); }, "not stored bottom-up"},
    {"LargerInfoHeader", [](auto& b) { put32(b, 14, 108); }, "not 40 bytes"},
    {"Compressed", [](auto& b) { put32(b, 30, 1); }, "compressed"},
    {"ShortPalette", [](auto& b) { put32(b, 46, 16); }, "not 256 entries"},
    {"FourBitsPerPixel", [](auto& b) { b[28] = 4; }, "not 8 or 24"},
    {"Truncated", [](auto& b) { b.resize(b.size() - 2); }, "wrong file size"},
    {"EndsInsideTheHeader",
     [](auto& b) {
         b.resize(20);
         put32(b, 2, 20);
     },
     "ends early"},
    {"PixelsMissing",
     [](auto& b) {
         b.resize(b.size() - 8);
         put32(b, 2, uint32_t(b.size()));
     },
     "pixel data is not the size"},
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
        EXPECT_EQ(what.rfind("damaged.bmp: ", 0), 0u) << what;
        EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedBitmap, testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
