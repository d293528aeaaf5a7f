/*
 * Builds a complete bitmap file in memory, headers first, then any palette, then the pixel rows,
 * and writes it out in one call. The sizes in the headers and the padding after each row both come
 * from row_stride, so the two must keep agreeing or readers will misplace the rows.
 */
#include "bitmap_file.h"

#include <cstdio>
#include <memory>

namespace {

// Low byte first, as the format requires, whatever the byte order of the machine.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Rounds up to a multiple of four: 19 pixels take 57 bytes at 24 bits and become 60, or 19 bytes
// at 8 bits and become 20.
int row_stride(int width, int bytes_per_pixel) {
    return (width * bytes_per_pixel + 3) & ~3;
}

std::vector<uint8_t> headers(int width, int height, int bits, uint32_t palette_entries) {
    // Where the pixels start: 54 without a palette, 54 + 1024 = 1078 with 256 entries of four
    // bytes.
    const uint32_t offset = 14 + 40 + palette_entries * 4;
    const uint32_t image_bytes = uint32_t(row_stride(width, bits / 8)) * uint32_t(height);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, offset + image_bytes);
    // Two reserved 16-bit fields, written as one zero.
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);  // BITMAPINFOHEADER
    put32(out, uint32_t(width));
    put32(out, uint32_t(height));  // positive: rows stored bottom-up
    // The number of colour planes, which the format fixes at 1.
    put16(out, 1);
    put16(out, uint32_t(bits));
    put32(out, 0);  // uncompressed
    put32(out, image_bytes);
    put32(out, 2835);  // 72 dots per inch
    put32(out, 2835);
    put32(out, palette_entries);
    put32(out, 0);
    return out;
}

bool write_all(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Binary mode matters on Windows, where text mode would put a carriage return before each byte
    // of value 10.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

}  // namespace

std::vector<uint8_t> bitmap_file_bytes(const IndexedImage& image) {
    std::vector<uint8_t> out = headers(image.width, image.height, 8, 256);
    for (const Rgb& c : image.palette) {
        // Palette entries are stored blue first and end in a reserved zero byte.
        out.insert(out.end(), {c.b, c.g, c.r, 0});
    }
    const int padding = row_stride(image.width, 1) - image.width;
    // The last row goes first, to match the positive height in the header.
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) out.push_back(image.at(x, y));
        out.insert(out.end(), size_t(padding), 0);
    }
    return out;
}

std::vector<uint8_t> bitmap_file_bytes(const RgbImage& image) {
    std::vector<uint8_t> out = headers(image.width, image.height, 24, 0);
    const int padding = row_stride(image.width, 3) - image.width * 3;
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgb c = image.at(x, y);
            // Blue first here too, but with no fourth byte.
            out.insert(out.end(), {c.b, c.g, c.r});
        }
        out.insert(out.end(), size_t(padding), 0);
    }
    return out;
}

bool write_bitmap_file(const std::string& path, const IndexedImage& image) {
    return write_all(path, bitmap_file_bytes(image));
}

bool write_bitmap_file(const std::string& path, const RgbImage& image) {
    return write_all(path, bitmap_file_bytes(image));
}
