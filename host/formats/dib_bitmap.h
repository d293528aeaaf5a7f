// A device-independent bitmap: a BITMAPINFOHEADER, the palette and the
// rows, either as a bitmap resource holds it or in a .bmp file behind the
// 14-byte BITMAPFILEHEADER (panel backgrounds are such files). Uncompressed
// images are read as Windows draws them: 1, 4 and 8 bits a pixel through a
// palette, 16 bits as 5-5-5, 24 bits, and 32 bits with the fourth byte
// ignored; rows bottom-up or top-down; pixel (0, 0) is the top-left corner
// whichever way the rows are stored. Compressed images (run-length, bit
// fields, JPEG, PNG), which Windows draws too, are named as not supported
// here (unsupported_format), so that a caller can tell them from a bitmap
// that is damaged.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace host {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

class DibBitmap {
  public:
    // `source` names the file or resource in messages.
    static Result<DibBitmap> parse(std::span<const uint8_t> bytes, std::string_view source);
    // The bytes of a .bmp file: "BM", the file header, then the DIB, whose
    // rows start where the file header says. The header's file size is not
    // held against the bytes (writers disagree on it); the rows must fit.
    static Result<DibBitmap> parse_file_bytes(std::span<const uint8_t> bytes,
                                              std::string_view source);
    // Why a DIB, as a bitmap resource holds it, is of a form Windows draws
    // and this reader does not read ("bitmap compression 1 (run-length
    // encoded, 8 bits) is not supported here"); none for any other,
    // readable or damaged.
    static std::optional<std::string> unsupported_format(std::span<const uint8_t> bytes);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }  // always positive
    uint32_t header_size() const { return header_size_; }
    uint32_t bits_per_pixel() const { return bits_per_pixel_; }
    uint32_t compression() const { return compression_; }
    bool bottom_up() const { return bottom_up_; }
    const std::vector<Rgb>& palette() const { return palette_; }

    bool contains(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    // Palette index of a pixel of 1, 4 or 8 bits; empty outside the image or
    // for a bitmap without a palette.
    std::optional<uint8_t> palette_index(int32_t x, int32_t y) const;
    bool has_palette_pixels() const { return bits_per_pixel_ <= 8; }
    // Colour of the pixel; empty outside the image.
    std::optional<Rgb> rgb(int32_t x, int32_t y) const;

  private:
    DibBitmap() = default;
    // The DIB at `start` of `bytes`; its rows at `rows_at` when a file
    // header says where, else right after the palette. Offsets in messages
    // count from the start of `bytes`.
    static Result<DibBitmap> parse_at(std::span<const uint8_t> bytes, std::string_view source,
                                      uint64_t start, std::optional<uint64_t> rows_at);
    size_t row_start(int32_t y) const;

    int32_t width_ = 0;
    int32_t height_ = 0;
    uint32_t header_size_ = 0;
    uint32_t bits_per_pixel_ = 0;
    uint32_t compression_ = 0;
    bool bottom_up_ = true;
    std::vector<Rgb> palette_;
    uint32_t stride_ = 0;
    std::vector<uint8_t> rows_;  // as stored
};

// Reads and parses a .bmp file; the error names the path.
Result<DibBitmap> read_bmp_file(const std::string& path);

}  // namespace host
