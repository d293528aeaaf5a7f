/*
 * Turns an uncompressed DIB, bare or inside a BMP file, into an owned copy of its palette and
 * rows, and answers pixel queries from that copy. Both parsing entry points lead to parse_at; they
 * differ in where the info header starts and in whether a file header fixes the place of the rows.
 * read_bmp_file loads a path and goes through the file variant. parse_at refuses bad headers,
 * short data and out-of-range palette indices before it hands out a bitmap, so the pixel getters
 * test little more than the coordinates.
 */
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

bool readable_depth(uint32_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The compressions Windows draws, by their numbers in the header.
std::optional<std::string> compression_name(uint32_t compression) {
    switch (compression) {
        case 1:
            return "run-length encoded, 8 bits";
        case 2:
            return "run-length encoded, 4 bits";
        case 3:
            return "bit fields";
        case 4:
            return "JPEG";
        case 5:
            return "PNG";
    }
    return std::nullopt;
}

// Gives none both for 0 and for numbers without a name, so none does not mean readable: parse_at
// still has to refuse other nonzero values.
std::optional<std::string> unsupported(uint32_t compression) {
    auto name = compression_name(compression);
    if (!name) return std::nullopt;
    return "bitmap compression " + std::to_string(compression) + " (" + *name +
           ") is not supported here (0, uncompressed)";
}

// A channel of 5 bits widened to 8 as Windows widens it: the top bits
// repeated below.
uint8_t widen5(uint32_t channel) {
    // The channel must already be masked to 5 bits. 31 becomes 248 | 7 = 255 and 16 becomes 128 |
    // 4 = 132, so full intensity stays full.
    return uint8_t(channel << 3 | channel >> 2);
}

}  // namespace

std::optional<std::string> DibBitmap::unsupported_format(std::span<const uint8_t> bytes) {
    ByteView dib(bytes, "");
    if (!dib.contains(0, kInfoHeaderSize)) return std::nullopt;
    return unsupported(dib.u32(16));
}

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
    // The lowest possible offset is 14 + 40 = 54. The palette's end is not known yet, so parse_at
    // compares the offset again once it is.
    if (rows_at < kFileHeaderSize + kInfoHeaderSize)
        return file.error_at("BITMAPFILEHEADER", 10,
                             "the file header puts the pixel rows at offset " + hex(rows_at) +
                                 ", inside the headers");
    // The whole file is passed, not the part behind the header, because the row offset counts from
    // the start of the file.
    return parse_at(bytes, source, kFileHeaderSize, rows_at);
}

Result<DibBitmap> DibBitmap::parse_at(std::span<const uint8_t> bytes, std::string_view source,
                                      uint64_t start, std::optional<uint64_t> rows_at) {
    // Behind a file header, the bytes are the whole file.
    ByteView dib(bytes, std::string(source), rows_at ? "file" : "bitmap", "offset");
    // Must come first: the fixed offsets read below lie inside these 40 bytes, and the subtraction
    // of start from the size cannot wrap once they are known to be there.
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
    // A negative height is valid and means top-down rows. INT32_MIN is refused because std::abs
    // below has no 32-bit result for it.
    if (width <= 0 || height == 0 || height == INT32_MIN)
        return dib.error("bitmap size " + std::to_string(width) + " x " + std::to_string(height) +
                         " is not usable");
    if (planes != 1) return dib.error("bitmap has " + std::to_string(planes) + " planes, not 1");
    if (auto reason = unsupported(b.compression_)) return dib.error(*reason);
    if (b.compression_ != kUncompressed)
        return dib.error("bitmap compression " + std::to_string(b.compression_) +
                         " is no compression of a bitmap (0, uncompressed)");
    if (!readable_depth(b.bits_per_pixel_))
        return dib.error(std::to_string(b.bits_per_pixel_) +
                         " bits per pixel are no bitmap format (1, 4, 8, 16, 24 or 32)");
    b.width_ = width;
    b.height_ = std::abs(height);
    b.bottom_up_ = height > 0;

    const bool indexed = b.has_palette_pixels();
    const uint32_t most = indexed ? 1u << b.bits_per_pixel_ : 256u;
    // A count of 0 means a full palette for indexed pixels, 16 entries at 4 bits, but no palette
    // at 24 bits. Direct-colour images may still carry up to 256 entries, which have to be stepped
    // over to find the rows.
    uint32_t palette_size = indexed && colours_used == 0 ? most : colours_used;
    if (palette_size > most)
        return dib.error("palette of " + std::to_string(palette_size) +
                         " entries is too large for " + std::to_string(b.bits_per_pixel_) +
                         " bits");
    // Uses the header's own size, not 40, so that the extra fields of longer headers are skipped.
    uint64_t palette = start + b.header_size_;
    if (auto s = dib.require(palette, uint64_t(palette_size) * 4, "palette"); !s) return s.error();
    for (uint32_t i = 0; i < palette_size; ++i) {
        uint64_t at = palette + uint64_t(i) * 4;
        // Entries are stored blue, green, red and a fourth byte that is not kept.
        b.palette_.push_back({dib.u8(at + 2), dib.u8(at + 1), dib.u8(at)});
    }
    uint64_t palette_end = palette + uint64_t(palette_size) * 4;
    if (rows_at && *rows_at < palette_end)
        return dib.error_at("BITMAPFILEHEADER", 10,
                            "the file header puts the pixel rows at offset " + hex(*rows_at) +
                                ", inside the palette, which ends at " + hex(palette_end));

    // Rows are padded to whole 32-bit words. Width and height are below 2^31
    // and a pixel has at most 32 bits, so neither the row nor the image size
    // can wrap in 64 bits; both are held to the bytes there before the row
    // size is narrowed, so that every pixel read stays inside the rows.
    uint64_t stride = (uint64_t(b.width_) * b.bits_per_pixel_ + 31) / 32 * 4;
    uint64_t pixels = rows_at.value_or(palette_end);
    // At 5 pixels of 24 bits the stride is (120 + 31) / 32 * 4 = 16 bytes, the last one padding.
    uint64_t pixel_bytes = stride * uint64_t(b.height_);
    if (auto s = dib.require(pixels, pixel_bytes, "pixel rows"); !s) return s.error();
    if (stride > UINT32_MAX)
        return dib.error("a bitmap row of " + hex(stride) + " bytes is too long to address");
    b.stride_ = uint32_t(stride);
    auto rows = dib.slice(pixels, pixel_bytes);
    // Copied, so the bitmap outlives the caller's bytes; read_bmp_file parses from a local buffer.
    b.rows_.assign(rows.begin(), rows.end());

    // Runs last because palette_index needs the size, stride and rows set. A palette may be
    // shorter than the depth allows: with 10 entries at 8 bits, index 10 is refused here, which
    // lets rgb look up the palette unchecked.
    if (indexed) {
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
    // In a bottom-up image of height 3, y = 0 is stored row 2. Expects y inside the image.
    int32_t stored_row = bottom_up_ ? height_ - 1 - y : y;
    return size_t(stored_row) * stride_;
}

std::optional<uint8_t> DibBitmap::palette_index(int32_t x, int32_t y) const {
    if (!has_palette_pixels() || !contains(x, y)) return std::nullopt;
    // Depths of 1, 4 and 8 divide a byte evenly, so no pixel straddles two. At 4 bits, x = 3 gives
    // bit 12: byte 1, shift 8 - 4 - 4 = 0, the low half.
    const size_t bit = size_t(x) * bits_per_pixel_;
    const uint8_t byte = rows_[row_start(y) + bit / 8];
    // The leftmost pixel of a byte is in its highest bits.
    const uint32_t shift = 8 - bits_per_pixel_ - uint32_t(bit % 8);
    return uint8_t((byte >> shift) & ((1u << bits_per_pixel_) - 1));
}

std::optional<Rgb> DibBitmap::rgb(int32_t x, int32_t y) const {
    if (!contains(x, y)) return std::nullopt;
    if (has_palette_pixels()) return palette_[*palette_index(x, y)];
    const uint8_t* p = &rows_[row_start(y) + size_t(x) * (bits_per_pixel_ / 8)];
    if (bits_per_pixel_ == 16) {
        const uint32_t word = uint32_t(p[0]) | uint32_t(p[1]) << 8;
        // Red is in bits 10 to 14 and the top bit is ignored: 0x7C00 gives (255, 0, 0).
        return Rgb{widen5(word >> 10 & 31), widen5(word >> 5 & 31), widen5(word & 31)};
    }
    return Rgb{p[2], p[1], p[0]};
}

Result<DibBitmap> read_bmp_file(const std::string& path) {
    std::error_code ignored;
    const std::filesystem::path at = path_of(path);
    // With an error code this does not throw; if the check itself fails, the open below reports
    // the problem.
    if (std::filesystem::is_directory(at, ignored))
        return Error::in(path, "is a folder, not a BMP file");
    // Binary mode keeps Windows from translating line-end bytes within the pixels.
    std::ifstream file(at, std::ios::binary);
    if (!file) return Error::in(path, std::string("cannot be read: ") + std::strerror(errno));
    const std::vector<uint8_t> bytes = read_to_end(file);
    // Reaching the end of the file does not set bad(), so this catches real read failures before a
    // partial buffer is parsed.
    if (file.bad()) return Error::in(path, std::string("cannot be read: ") + std::strerror(errno));
    return DibBitmap::parse_file_bytes(bytes, path);
}

}  // namespace host
