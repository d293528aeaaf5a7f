/*
 * Reads the whole file into memory, parses what follows the file header as a DIB, and accepts it
 * only if the row offset stored in the file header equals the end of the header and palette.
 */
#include "panel/bmp_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace host::panel {
namespace {

constexpr size_t kFileHeaderSize = 14;

// Little-endian; the caller must make sure four bytes are there.
uint32_t word_at(const std::vector<uint8_t>& bytes, size_t offset) {
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 |
           uint32_t(bytes[offset + 2]) << 16 | uint32_t(bytes[offset + 3]) << 24;
}

}  // namespace

Result<DibBitmap> read_bmp_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error::in(path, "cannot open the file");
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    // The length is tested first, so the signature and the offset at bytes 10 to 13 can be read.
    if (bytes.size() < kFileHeaderSize + 4 || bytes[0] != 'B' || bytes[1] != 'M')
        return Error::in(path, "not a BMP file: no BM signature");
    // The rows must follow the header and palette directly, as the DIB
    // reader expects them; check the file's own offset says so.
    const uint32_t rows = word_at(bytes, 10);
    auto dib = DibBitmap::parse(std::span(bytes).subspan(kFileHeaderSize), path);
    if (!dib) return dib.error();
    // Each palette colour takes four bytes: a 40-byte header with 256 colours gives 14 + 40 + 1024
    // = 1078.
    const uint64_t expected =
        kFileHeaderSize + uint64_t(dib->header_size()) + 4 * uint64_t(dib->palette().size());
    if (rows != expected)
        return Error::in(path, "the rows start at offset " + std::to_string(rows) +
                                   ", not right after the palette at " + std::to_string(expected));
    return dib;
}

}  // namespace host::panel
