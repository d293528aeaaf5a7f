#include "bitmap_reader.h"

#include <fstream>
#include <iterator>

#include "face_error.h"

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kPaletteEntries = 256;

class ByteReader {
  public:
    ByteReader(const std::vector<uint8_t>& bytes, const std::string& name)
        : bytes_(bytes), name_(name) {}

    uint32_t u16(uint64_t offset) const { return uint32_t(byte(offset) | byte(offset + 1) << 8); }
    uint32_t u32(uint64_t offset) const { return u16(offset) | u16(offset + 2) << 16; }
    uint8_t byte(uint64_t offset) const {
        if (offset >= bytes_.size()) fail("ends early, at byte " + std::to_string(bytes_.size()));
        return bytes_[offset];
    }
    [[noreturn]] void fail(const std::string& what) const { throw FaceError(name_ + ": " + what); }

  private:
    const std::vector<uint8_t>& bytes_;
    const std::string& name_;
};

}  // namespace

DecodedBitmap decode_bitmap(const std::vector<uint8_t>& bytes, const std::string& name) {
    const ByteReader in(bytes, name);
    if (in.byte(0) != 'B' || in.byte(1) != 'M') in.fail("not a bitmap file (no \"BM\")");
    if (in.u32(2) != bytes.size()) in.fail("file header gives the wrong file size");
    const uint32_t info = kFileHeaderSize;
    if (in.u32(info) != kInfoHeaderSize) in.fail("information header is not 40 bytes");

    DecodedBitmap image;
    image.width = int32_t(in.u32(info + 4));
    image.height = int32_t(in.u32(info + 8));
    image.bits_per_pixel = int(in.u16(info + 14));
    if (image.width <= 0 || image.width > 4096) in.fail("width out of range");
    if (image.height <= 0 || image.height > 4096) {
        in.fail("height is not positive, so rows are not stored bottom-up");
    }
    if (in.u16(info + 12) != 1) in.fail("plane count is not 1");
    if (in.u32(info + 16) != 0) in.fail("compressed");

    uint32_t palette_entries = 0;
    if (image.bits_per_pixel == 8) {
        palette_entries = in.u32(info + 32);
        if (palette_entries != kPaletteEntries) in.fail("8-bit palette is not 256 entries");
    } else if (image.bits_per_pixel == 24) {
        if (in.u32(info + 32) != 0) in.fail("24-bit bitmap declares a palette");
    } else {
        in.fail(std::to_string(image.bits_per_pixel) + " bits per pixel, not 8 or 24");
    }
    const uint64_t palette = kFileHeaderSize + kInfoHeaderSize;
    for (uint32_t i = 0; i < palette_entries; ++i) {
        const uint64_t entry = palette + uint64_t(i) * 4;
        image.palette.push_back({in.byte(entry + 2), in.byte(entry + 1), in.byte(entry)});
    }

    const uint64_t pixels = in.u32(10);
    if (pixels != palette + uint64_t(palette_entries) * 4) {
        in.fail("pixels do not follow the palette directly");
    }
    const int bytes_per_pixel = image.bits_per_pixel / 8;
    const uint64_t stride = (uint64_t(image.width) * bytes_per_pixel + 3) & ~uint64_t(3);
    if (pixels + stride * uint64_t(image.height) != bytes.size()) {
        in.fail("pixel data is not the size that width and height give");
    }
    for (int y = 0; y < image.height; ++y) {
        const uint64_t row = pixels + stride * uint64_t(image.height - 1 - y);
        for (int x = 0; x < image.width; ++x) {
            const uint64_t at = row + uint64_t(x) * bytes_per_pixel;
            if (bytes_per_pixel == 1) {
                image.pixels.push_back(image.palette[in.byte(at)]);
            } else {
                image.pixels.push_back({in.byte(at + 2), in.byte(at + 1), in.byte(at)});
            }
        }
    }
    return image;
}

DecodedBitmap read_bitmap_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw FaceError(path.string() + ": cannot be read back");
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    return decode_bitmap(bytes, path.string());
}
