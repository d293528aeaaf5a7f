// Writing the uncompressed Windows bitmaps that the modules embed: a 14-byte
// file header, a 40-byte information header, bottom-up rows padded to four
// bytes, and for 8-bit images a full 256-entry palette.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    uint8_t r;
    uint8_t g;
    uint8_t b;
    bool operator==(const Rgb&) const = default;
};

// An 8-bit image: one palette index per pixel, rows top to bottom.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::array<Rgb, 256> palette{};
    std::vector<uint8_t> pixels;  // width * height indices, row-major from the top

    uint8_t& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    uint8_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// A 24-bit image, rows top to bottom.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    Rgb& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    Rgb at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// The bytes of the bitmap file.
std::vector<uint8_t> bitmap_file_bytes(const IndexedImage& image);
std::vector<uint8_t> bitmap_file_bytes(const RgbImage& image);

// Both return false, with errno set by the failed write, when the file
// cannot be written.
bool write_bitmap_file(const std::string& path, const IndexedImage& image);
bool write_bitmap_file(const std::string& path, const RgbImage& image);
