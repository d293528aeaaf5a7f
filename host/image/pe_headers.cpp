// Step 1: the DOS stub, the COFF file header, the PE32 optional header and
// the section table, checked against what an i386 DLL must be.
#include "image/pe_loader_steps.h"

namespace host {
namespace {

// Reads a module file's headers into a PeHeaders and stops at the first thing that rules the file
// out. read_headers goes in file order, because each part locates or sizes the next: the DOS
// header gives the PE offset, and the file header gives the section count and the optional
// header's size. Each part is checked to lie within the file before its fields are read. Errors
// come in two kinds: a file of the wrong sort goes through not_a_gauge_module, which puts a plain
// explanation first, while implausible sizes and counts keep the bare technical message.
constexpr uint32_t kDosHeaderSize = 64;
constexpr uint32_t kPeOffsetField = 0x3C;
constexpr uint32_t kFileHeaderSize = 20;
constexpr uint32_t kOptionalHeaderFixedSize = 96;  // up to the data directories
constexpr uint32_t kSectionHeaderSize = 40;
constexpr uint32_t kMaxSections = 96;
// Gauge modules are a few hundred kilobytes; a larger SizeOfImage is a
// damaged header, not a reason to map gigabytes.
constexpr uint32_t kMaxImageSize = 64u << 20;

// A name fills eight bytes and is padded with NULs only when shorter, so a full eight-character
// name has no NUL and the count ends the loop. The caller must already have checked that the entry
// lies in the file.
std::string section_name(const ByteView& file, uint64_t offset) {
    std::string name;
    for (uint64_t i = 0; i < 8 && file.u8(offset + i) != 0; ++i) name += char(file.u8(offset + i));
    return name;
}

// A file that is no gauge module at all is said so in a designer's words
// first; the loader's own detail follows for whoever wants it.
Error not_a_gauge_module(Error detail, std::string_view plainly) {
    // Only the message is rewritten; whatever else the error carries, such as its offset, is
    // passed on unchanged.
    detail.message = "not a gauge module: " + std::string(plainly) + "; " + detail.message;
    return detail;
}

std::string too_short(const ByteView& file) {
    return "too short to be a Windows program file (" + std::to_string(file.size()) +
           (file.size() == 1 ? " byte)" : " bytes)");
}

// `pe_offset` is meant for use only on success. By then the signature and the whole 20-byte file
// header behind it are known to lie in the file, so read_headers reads that header without another
// check.
Status check_signatures(const ByteView& file, uint32_t& pe_offset) {
    if (auto s = file.require(0, kDosHeaderSize, "DOS header"); !s)
        return not_a_gauge_module(s.error(), too_short(file));
    // The letters MZ read as a little-endian word, 'M' being the low byte 0x4D.
    if (file.u16(0) != 0x5A4D)
        return not_a_gauge_module(file.error("not a PE image: no MZ signature"),
                                  "not a Windows program file");
    // This offset is whatever the file says, so it may point anywhere until the check below has
    // passed.
    pe_offset = file.u32(kPeOffsetField);
    if (auto s = file.require(pe_offset, 4 + kFileHeaderSize, "PE signature and file header"); !s)
        return not_a_gauge_module(s.error(), "not a Windows program file, or one cut short");
    if (file.u32(pe_offset) != 0x00004550)
        return not_a_gauge_module(
            file.error("not a PE image: no PE signature at offset " + hex(pe_offset)),
            "not a Windows program file (an old DOS program, or another kind of file)");
    return {};
}

Status check_file_header(const ByteView& file, const PeHeaders& h) {
    // The order decides which explanation is given: a 64-bit .exe is reported as 64-bit, not as a
    // program that should have been a library.
    if (h.machine != kMachineI386)
        return not_a_gauge_module(
            file.error("machine " + hex(h.machine) + " is not i386 (0x14c)"),
            h.machine == kMachineAmd64
                ? "a 64-bit Windows program file; gauge modules are 32-bit"
                : "a Windows program file for another processor; gauge modules are 32-bit x86");
    if (!(h.characteristics & kCharacteristicExecutable))
        return not_a_gauge_module(
            file.error("not an executable image (characteristics " + hex(h.characteristics) + ")"),
            "a Windows file that was never made into a program");
    if (!(h.characteristics & kCharacteristicDll))
        return not_a_gauge_module(
            file.error("not a DLL (characteristics " + hex(h.characteristics) + ")"),
            "a Windows program (.exe), not a library (DLL) as gauge modules are");
    return {};
}

Status read_optional_header(const ByteView& file, uint64_t at, uint32_t size, PeHeaders& h) {
    // `size` is the file header's own figure. This check and the minimum below together cover all
    // the fixed fields, up to the directory count at 92.
    if (auto s = file.require(at, size, "optional header"); !s) return s;
    if (size < kOptionalHeaderFixedSize)
        return file.error("optional header size " + hex(size) + " is too small for PE32");
    // The offsets below hold for PE32 only; the 64-bit layout places and sizes some fields
    // differently, so the magic must be settled first.
    uint16_t magic = file.u16(at);
    if (magic != kOptionalHeaderPe32)
        return not_a_gauge_module(
            file.error("optional header magic " + hex(magic) + " is not PE32 (0x10b)"),
            "not a 32-bit Windows program file");
    h.entry_rva = file.u32(at + 16);
    h.image_base = file.u32(at + 28);
    h.section_alignment = file.u32(at + 32);
    h.file_alignment = file.u32(at + 36);
    h.image_size = file.u32(at + 56);
    h.headers_size = file.u32(at + 60);
    uint32_t directory_count = file.u32(at + 92);
    // The product is taken in 64 bits, since a count of 0x20000000 times 8 would wrap to 0 in 32
    // bits and pass. With the usual size of 224, 128 bytes remain, room for exactly 16
    // directories.
    if (uint64_t(directory_count) * 8 > size - kOptionalHeaderFixedSize)
        return file.error(std::to_string(directory_count) +
                          " data directories do not fit the optional header (size " + hex(size) +
                          ")");
    // Directories past the sixteenth are ignored, and those the file leaves out stay zero, which
    // read_exports takes to mean no exports.
    for (uint32_t i = 0; i < directory_count && i < kDirectoryCount; ++i) {
        h.directories[i] = {file.u32(at + 96 + 8 * i), file.u32(at + 100 + 8 * i)};
    }
    if (h.image_size == 0 || h.image_size > kMaxImageSize)
        return file.error("image size " + hex(h.image_size) + " is not plausible");
    if (h.headers_size > h.image_size || h.headers_size > file.size())
        return file.error("headers size " + hex(h.headers_size) + " exceeds the image or file");
    // An entry point of 0, meaning none, passes here because the image size is already known not
    // to be zero.
    if (h.entry_rva >= h.image_size)
        return file.error("entry point rva " + hex(h.entry_rva) + " lies outside the image (size " +
                          hex(h.image_size) + ")");
    return {};
}

Status read_section_table(const ByteView& file, uint64_t at, uint32_t count, PeHeaders& h) {
    if (count > kMaxSections) return file.error(std::to_string(count) + " sections are too many");
    // Only the table itself is checked against the file; the addresses and sizes in its entries
    // are copied as they stand.
    if (auto s = file.require(at, uint64_t(count) * kSectionHeaderSize, "section table"); !s)
        return s;
    for (uint32_t i = 0; i < count; ++i) {
        uint64_t entry = at + uint64_t(i) * kSectionHeaderSize;
        h.sections.push_back({
            .name = section_name(file, entry),
            .virtual_address = file.u32(entry + 12),
            .virtual_size = file.u32(entry + 8),
            .raw_offset = file.u32(entry + 20),
            .raw_size = file.u32(entry + 16),
            .characteristics = file.u32(entry + 36),
        });
    }
    return {};
}

}  // namespace

Result<PeHeaders> read_headers(const ByteView& file) {
    uint32_t pe_offset = 0;
    if (auto s = check_signatures(file, pe_offset); !s) return s.error();
    uint64_t file_header = uint64_t(pe_offset) + 4;
    PeHeaders h;
    h.machine = file.u16(file_header);
    h.characteristics = file.u16(file_header + 18);
    // The kind of file is settled before the optional header is read, so a 64-bit library is named
    // as such rather than failing on its magic.
    if (auto s = check_file_header(file, h); !s) return s.error();
    uint32_t section_count = file.u16(file_header + 2);
    uint32_t optional_size = file.u16(file_header + 16);
    uint64_t optional_header = file_header + kFileHeaderSize;
    if (auto s = read_optional_header(file, optional_header, optional_size, h); !s)
        return s.error();
    // The table follows the optional header at its declared size, not at the end of the fields
    // read here. With the PE signature at 0x80 and a size of 0xE0, the optional header starts at
    // 0x98 and the table at 0x178.
    if (auto s = read_section_table(file, optional_header + optional_size, section_count, h); !s)
        return s.error();
    return h;
}

}  // namespace host
