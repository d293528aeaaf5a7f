/*
 * Turns the bytes of a bitmap file into a host::DibBitmap or throws FaceError. read_bitmap_file
 * loads the whole file and hands it to decode_bitmap, which lets the host's parser go first and
 * then holds the parsed image and the raw header words against stricter layout rules.
 */
#include "bitmap_reader.h"

#include <fstream>
#include <iterator>

#include "face_error.h"

namespace {

constexpr uint64_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr size_t kPaletteEntries = 256;

// Assembles a little-endian word. No bounds are checked, so offset + 3 must lie inside bytes.
uint32_t word_at(const std::vector<uint8_t>& bytes, size_t offset) {
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 |
           uint32_t(bytes[offset + 2]) << 16 | uint32_t(bytes[offset + 3]) << 24;
}

}  // namespace

host::DibBitmap decode_bitmap(const std::vector<uint8_t>& bytes, const std::string& name) {
    auto parsed = host::DibBitmap::parse_file_bytes(bytes, name);
    if (!parsed) throw FaceError(parsed.error().text());
    const host::DibBitmap& image = *parsed;
    const auto fail = [&name](const std::string& what) { throw FaceError(name + ": " + what); };

    if (image.header_size() != kInfoHeaderSize) fail("information header is not 40 bytes");
    // The host reads other depths too; the art is 8 or 24 bits.
    if (image.bits_per_pixel() != 8 && image.bits_per_pixel() != 24)
        fail(std::to_string(image.bits_per_pixel()) + " bits per pixel, not 8 or 24");
    if (!image.bottom_up()) fail("height is not positive, so rows are not stored bottom-up");
    if (image.bits_per_pixel() == 8 && image.palette().size() != kPaletteEntries)
        fail("8-bit palette is not 256 entries");
    if (image.bits_per_pixel() == 24 && !image.palette().empty())
        fail("24-bit bitmap declares a palette");
    // The reader has checked that both header words are there.
    if (word_at(bytes, 2) != bytes.size()) fail("file header gives the wrong file size");
    // For 8 bits this is 14 + 40 + 256 * 4 = 1078; for 24 bits, whose palette is empty by now, it
    // is 54.
    const uint64_t palette_end = kFileHeaderSize + kInfoHeaderSize + image.palette().size() * 4;
    if (word_at(bytes, 10) != palette_end) fail("pixels do not follow the palette directly");
    // Rows are padded to a multiple of 4 bytes: 3 pixels take 3 bytes, stored as 4, at 8 bits, and
    // 9, stored as 12, at 24 bits.
    const uint64_t stride = (uint64_t(image.width()) * image.bits_per_pixel() / 8 + 3) & ~3ull;
    if (palette_end + stride * uint64_t(image.height()) != bytes.size())
        fail("pixel data is not the size that width and height give");
    // image refers into parsed, so it must not be used after this move.
    return std::move(parsed).value();
}

host::DibBitmap read_bitmap_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw FaceError(path.string() + ": cannot be read back");
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    return decode_bitmap(bytes, path.string());
}
