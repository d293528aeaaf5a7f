// Reading back the bitmaps that the generator writes, so that what is checked
// and previewed is what the files hold.
#pragma once

#include <filesystem>
#include <vector>

#include "bitmap_file.h"

struct DecodedBitmap {
    int width = 0;
    int height = 0;
    int bits_per_pixel = 0;    // 8 or 24
    std::vector<Rgb> palette;  // 256 entries for 8 bits, none for 24
    std::vector<Rgb> pixels;   // row-major from the top

    Rgb at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// Accepts only what the panel host expects: an uncompressed bitmap with a
// 40-byte information header, rows stored bottom-up, 24 bits or 8 bits with a
// full 256-entry palette. Throws FaceError naming the file otherwise.
DecodedBitmap read_bitmap_file(const std::filesystem::path& path);
DecodedBitmap decode_bitmap(const std::vector<uint8_t>& bytes, const std::string& name);
