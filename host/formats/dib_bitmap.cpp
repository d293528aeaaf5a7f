#include "formats/dib_bitmap.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/byte_view.h"
#include "core/stream_bytes.h"
#include "core/utf8_path.h"

namespace host {
namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kUncompressed = 0;

}  // namespace

Result<DibBitmap> DibBitmap::parse(std::span<const uint8_t> bytes, std::string_view source) {
    return parse_at(bytes, source, 0, std::nullopt);
}

Result<DibBitmap> DibBitmap::parse_file_bytes(std::span<const uint8_t> bytes,
                                              std::string_view source) {
    ByteView file(bytes, std::string(source), "file", "offset");
    if (auto s = file.require(0, kFileHeaderSize, "BITMAPFILEHEADER"); !s) return s.error();
    if (file.u8(0) != 'B' || file.u8(1) != 'M')
        return file.error("not a BMP file: it does not begin with \"BM\"");
    uint32_t rows_at = file.u32(10);
    if (rows_at < kFileHeaderSize + kInfoHeaderSize)
        return file.error_at("BITMAPFILEHEADER", 10,
                             "the file header puts the pixel rows at offset " + hex(rows_at) +
                                 ", inside the headers");
    return parse_at(bytes, source, kFileHeaderSize, rows_at);
}

Result<DibBitmap> DibBitmap::parse_at(std::span<const uint8_t> bytes, std::string_view source,
                                      uint64_t start, std::optional<uint64_t> rows_at) {
    // Behind a file header, the bytes are the whole file.
    ByteView dib(bytes, std::string(source), rows_at ? "file" : "bitmap", "offset");
    if (auto s = dib.require(start, kInfoHeaderSize, "BITMAPINFOHEADER"); !s) return s.error();
    DibBitmap b;
    b.header_size_ = dib.u32(start);
    int32_t width = dib.i32(start + 4);
    int32_t height = dib.i32(start + 8);
    uint16_t planes = dib.u16(start + 12);
    b.bits_per_pixel_ = dib.u16(start + 14);
    b.compression_ = dib.u32(start + 16);
    uint32_t colours_used = dib.u32(start + 32);
    // Later header versions (108, 124 bytes) begin with the same 40 bytes.
    if (b.header_size_ < kInfoHeaderSize || b.header_size_ > dib.size() - start)
        return dib.error("bitmap header size " + std::to_string(b.header_size_) +
                         " is not a BITMAPINFOHEADER");
    if (width <= 0 || height == 0 || height == INT32_MIN)
        return dib.error("bitmap size " + std::to_string(width) + " x " + std::to_string(height) +
                         " is not usable");
    if (planes != 1) return dib.error("bitmap has " + std::to_string(planes) + " planes, not 1");
    if (b.bits_per_pixel_ != 8 && b.bits_per_pixel_ != 24)
        return dib.error(std::to_string(b.bits_per_pixel_) +
                         " bits per pixel are not supported (8 or 24)");
    if (b.compression_ != kUncompressed)
        return dib.error("bitmap compression " + std::to_string(b.compression_) +
                         " is not supported (0, uncompressed)");
    b.width_ = width;
    b.height_ = std::abs(height);
    b.bottom_up_ = height > 0;

    uint32_t palette_size = b.bits_per_pixel_ == 8 && colours_used == 0 ? 256 : colours_used;
    if (b.bits_per_pixel_ == 8 && palette_size > 256)
        return dib.error("palette of " + std::to_string(palette_size) +
                         " entries is too large for 8 bits");
    uint64_t palette = start + b.header_size_;
    if (auto s = dib.require(palette, uint64_t(palette_size) * 4, "palette"); !s) return s.error();
    for (uint32_t i = 0; i < palette_size; ++i) {
        uint64_t at = palette + uint64_t(i) * 4;
        b.palette_.push_back({dib.u8(at + 2), dib.u8(at + 1), dib.u8(at)});
    }
    uint64_t palette_end = palette + uint64_t(palette_size) * 4;
    if (rows_at && *rows_at < palette_end)
        return dib.error_at("BITMAPFILEHEADER", 10,
                            "the file header puts the pixel rows at offset " + hex(*rows_at) +
                                ", inside the palette, which ends at " + hex(palette_end));

    // Rows are padded to whole 32-bit words. Width and height are below 2^31
    // and a pixel has at most 24 bits, so neither the row nor the image size
    // can wrap in 64 bits; both are held to the bytes there before the row
    // size is narrowed, so that every pixel read stays inside the rows.
    uint64_t stride = (uint64_t(b.width_) * b.bits_per_pixel_ + 31) / 32 * 4;
    uint64_t pixels = rows_at.value_or(palette_end);
    uint64_t pixel_bytes = stride * uint64_t(b.height_);
    if (auto s = dib.require(pixels, pixel_bytes, "pixel rows"); !s) return s.error();
    if (stride > UINT32_MAX)
        return dib.error("a bitmap row of " + hex(stride) + " bytes is too long to address");
    b.stride_ = uint32_t(stride);
    auto rows = dib.slice(pixels, pixel_bytes);
    b.rows_.assign(rows.begin(), rows.end());

    if (b.bits_per_pixel_ == 8) {
        for (int32_t y = 0; y < b.height_; ++y) {
            for (int32_t x = 0; x < b.width_; ++x) {
                uint8_t index = *b.palette_index(x, y);
                if (index >= palette_size)
                    return dib.error("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                     ") uses palette index " + std::to_string(index) +
                                     " beyond the " + std::to_string(palette_size) +
                                     "-entry palette");
            }
        }
    }
    return b;
}

size_t DibBitmap::row_start(int32_t y) const {
    int32_t stored_row = bottom_up_ ? height_ - 1 - y : y;
    return size_t(stored_row) * stride_;
}

std::optional<uint8_t> DibBitmap::palette_index(int32_t x, int32_t y) const {
    if (bits_per_pixel_ != 8 || !contains(x, y)) return std::nullopt;
    return rows_[row_start(y) + size_t(x)];
}

std::optional<Rgb> DibBitmap::rgb(int32_t x, int32_t y) const {
    if (!contains(x, y)) return std::nullopt;
    if (bits_per_pixel_ == 8) return palette_[*palette_index(x, y)];
    const uint8_t* p = &rows_[row_start(y) + size_t(x) * 3];
    return Rgb{p[2], p[1], p[0]};
}

Result<DibBitmap> read_bmp_file(const std::string& path) {
    std::error_code ignored;
    const std::filesystem::path at = path_of(path);
    if (std::filesystem::is_directory(at, ignored))
        return Error::in(path, "is a folder, not a BMP file");
    std::ifstream file(at, std::ios::binary);
    if (!file) return Error::in(path, std::string("cannot be read: ") + std::strerror(errno));
    const std::vector<uint8_t> bytes = read_to_end(file);
    if (file.bad()) return Error::in(path, std::string("cannot be read: ") + std::strerror(errno));
    return DibBitmap::parse_file_bytes(bytes, path);
}

}  // namespace host
