// A corpus of damaged copies of a good fixture, each made by patching a few
// bytes: every one must be refused with a message that names the file and
// the structure at fault, and none may crash the loader.
#include <gtest/gtest.h>

#include <functional>

#include "fixtures.h"
#include "image/pe_image.h"

namespace host {
namespace {

using namespace host::testing;

constexpr const char* kName = "damaged.dll";

// Damage is done to a file's bytes, knowing from the good image, loaded
// beside it, where its structures lie.
using Good = const LoadedModule&;

// File offset of a section's header. The section table follows the optional header, whose size is
// the little-endian 16-bit field at byte 20 from the PE signature. The index found in `good` picks
// the 40-byte header, so its list must be in table order.
uint64_t section_header(const std::vector<uint8_t>& bytes, Good good, const std::string& name) {
    uint32_t pe = pe_offset(bytes);
    uint64_t table = optional_header(bytes) + (bytes[pe + 20] | bytes[pe + 21] << 8);
    for (size_t i = 0; i < good.sections().size(); ++i) {
        if (good.sections()[i].name == name) return table + 40 * i;
    }
    // This marks the test failed without stopping it; the 0 returned makes the caller patch near
    // the start of the file.
    ADD_FAILURE() << "no section " << name;
    return 0;
}

// The data directories of a PE32 optional header start at its byte 96. Each is an rva and a size
// of 4 bytes, so the offset returned is that of the rva.
uint64_t directory_entry(const std::vector<uint8_t>& bytes, size_t index) {
    return optional_header(bytes) + 96 + 8 * index;
}

uint64_t directory_offset(Good good, size_t index) {
    return file_offset(good, good.headers().directories[index].rva);
}

// The first data entry of the resource tree: three levels down entry 0.
uint64_t first_resource_data_entry(const std::vector<uint8_t>& bytes, Good good) {
    uint64_t tree = directory_offset(good, kResourceDirectory);
    uint64_t directory = 0;
    // The levels are type, id and language. A directory has a 16-byte header, then 8-byte entries
    // whose second word is an offset from the root of the tree; its top bit marks a further
    // directory and is masked off. The third step lands on a data entry, whose first word is the
    // data's rva.
    for (int level = 0; level < 3; ++level)
        directory = get_u32(bytes, tree + directory + 16 + 4) & 0x7FFFFFFF;
    return tree + directory;
}

// Where the root of the resource tree keeps the target of its entry `index`.
uint64_t root_resource_target(Good good, size_t index) {
    return directory_offset(good, kResourceDirectory) + 16 + 8 * index + 4;
}

struct DamageCase {
    const char* name;
    std::function<void(std::vector<uint8_t>&, Good)> damage;
    std::vector<std::string> message_parts;
};

// Counted from the PE signature, byte 4 starts the machine field and byte 23 is the high half of
// the characteristics, where 0x20 stands for the DLL flag 0x2000. A relocation block has an 8-byte
// header, so its byte 9 is the high half of the first entry, and 0xA0 there puts type 10 in the
// top four bits.
const DamageCase kDamageCases[] = {
    {"EmptyFile",
     [](auto& b, Good) { b.clear(); },
     {"DOS header (offset 0x0, size 0x40) extends past end of file (size 0x0)"}},
    {"NoMzSignature", [](auto& b, Good) { b[0] = 'X'; }, {"not a PE image: no MZ signature"}},
    {"PeHeaderPastEnd",
     [](auto& b, Good) { put_u32(b, 0x3C, 0xFFFFFFF0); },
     {"PE signature and file header (offset 0xfffffff0, size 0x18) extends past end of file"}},
    {"NoPeSignature", [](auto& b, Good) { b[pe_offset(b)] = 'X'; }, {"no PE signature at offset"}},
    {"MachineNotI386",
     [](auto& b, Good) { put_u16(b, pe_offset(b) + 4, 0x8664); },
     {"machine 0x8664 is not i386 (0x14c)"}},
    {"NotADll",
     [](auto& b, Good) { b[pe_offset(b) + 23] &= ~0x20; },
     {"not a DLL (characteristics "}},
    {"NotPe32",
     [](auto& b, Good) { put_u16(b, optional_header(b), 0x20B); },
     {"optional header magic 0x20b is not PE32 (0x10b)"}},
    {"TruncatedInTheHeaders",
     [](auto& b, Good) { b.resize(0xC8); },
     {"optional header (offset ", "extends past end of file (size 0xc8)"}},
    {"TruncatedInTheSections",
     [](auto& b, Good good) { b.resize(good.sections().back().raw_offset + 8); },
     {"section .reloc raw data (offset ", "extends past end of file"}},
    {"SectionRawDataFarAway",
     [](auto& b, Good good) { put_u32(b, section_header(b, good, ".data") + 20, 0xFFFFFF00); },
     {"section .data raw data (offset 0xffffff00, size 0x", "extends past end of file"}},
    {"SectionBeyondTheImage",
     [](auto& b, Good good) {
         // Byte 12 of a section header starts its rva: the section now begins exactly where the
         // image ends.
         put_u32(b, section_header(b, good, ".rsrc") + 12, good.image_size());
     },
     {"section .rsrc (rva ", "extends past end of image"}},
    {"ImplausibleImageSize",
     [](auto& b, Good) { put_u32(b, optional_header(b) + 56, 0x7FFFFFFF); },
     {"image size 0x7fffffff is not plausible"}},
    {"RelocationDirectoryOutsideTheImage",
     [](auto& b, Good) { put_u32(b, directory_entry(b, kRelocationDirectory), 0x7FFF0000); },
     {"relocation directory (rva 0x7fff0000", "extends past end of image"}},
    {"RelocationBlockPastItsDirectory",
     [](auto& b, Good good) {
         // Byte 4 of a relocation block starts its size, header included. The zero that the next
         // case writes there would keep a walk over the blocks from ever advancing.
         put_u32(b, directory_offset(good, kRelocationDirectory) + 4, 0x10000);
     },
     {"relocation block (offset 0x0, size 0x10000) extends past end of relocation directory"}},
    {"RelocationBlockOfSizeZero",
     [](auto& b, Good good) { put_u32(b, directory_offset(good, kRelocationDirectory) + 4, 0); },
     {"relocation block at rva ", " has size 0x0"}},
    {"UnsupportedRelocationType",
     [](auto& b, Good good) { b[directory_offset(good, kRelocationDirectory) + 9] = 0xA0; },
     {"unsupported relocation type 10 at rva "}},
    {"ExportDirectoryOutsideTheImage",
     [](auto& b, Good) { put_u32(b, directory_entry(b, kExportDirectory), 0x7FFF0000); },
     {"export directory (rva 0x7fff0000, size 0x28) extends past end of image"}},
    {"ExportNameOutsideTheImage",
     [](auto& b, Good good) {
         // Byte 32 of the export directory starts the rva of the table of name rvas; the patch
         // replaces the first rva in that table, not the table's own.
         uint64_t names =
             file_offset(good, get_u32(b, directory_offset(good, kExportDirectory) + 32));
         put_u32(b, names, 0x7FFFFFF0);
     },
     {"export name (rva 0x7ffffff0) lies past end of image"}},
    {"ExportOrdinalBeyondTheAddresses",
     [](auto& b, Good good) {
         // Byte 36 starts the rva of the table of 16-bit indices that lead from a name to its
         // address; 0x7777 is the 30583 of the message.
         uint64_t ordinals =
             file_offset(good, get_u32(b, directory_offset(good, kExportDirectory) + 36));
         put_u16(b, ordinals, 0x7777);
     },
     {"has ordinal index 30583 beyond the 11 exported addresses"}},
    {"ResourceEntriesPastTheirDirectory",
     [](auto& b, Good good) {
         // Byte 14 starts the count of entries with ids: 0xFFFF entries of 8 bytes make 0x7FFF8
         // bytes, beginning after the 16-byte header at 0x10.
         put_u16(b, directory_offset(good, kResourceDirectory) + 14, 0xFFFF);
     },
     {"resource entries (offset 0x10, size 0x7fff8) extends past end of resource directory"}},
    {"ResourceDataOutsideTheImage",
     [](auto& b, Good good) { put_u32(b, first_resource_data_entry(b, good), 0x7FFFFF00); },
     {"resource data (type 2, id 201) (rva 0x7fffff00", "extends past end of image"}},
    {"ResourceDirectoryReachedTwice",
     [](auto& b, Good good) {
         // Copying the whole word keeps its directory bit, so both root entries lead to the
         // directory at 0x20.
         put_u32(b, root_resource_target(good, 1), get_u32(b, root_resource_target(good, 0)));
     },
     {"resource directory at offset 0x20 is reached a second time, from the entry at rva "}},
    {"ResourceDirectoriesOverlapping",
     [](auto& b, Good good) {
         // 0x40 lies among the entries of the bitmap type's directory at 0x20.
         put_u32(b, root_resource_target(good, 1), 0x80000040);
     },
     {"resource directory at offset 0x40 overlaps the one at offset 0x20, reached from the "
      "entry at rva "}},
};

class DamagedImageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedImageTest, IsRefusedWithAMessageNamingTheFault) {
    auto good = load_module(fixture_path("fixture_library.dll"));
    ASSERT_TRUE(good) << good.error().text();
    std::vector<uint8_t> bytes = read_fixture("fixture_library.dll");
    // The bytes are read anew for each case and the structures are located through `good`, so no
    // damage carries over.
    GetParam().damage(bytes, *good);
    auto module = load_module_bytes(bytes, kName);
    ASSERT_FALSE(module) << "loaded at " << module->base();
    // Given position 0, rfind can match only at the very start, so this asks for a prefix.
    EXPECT_EQ(module.error().text().rfind(std::string(kName) + ": ", 0), 0u)
        << module.error().text();
    for (const std::string& part : GetParam().message_parts)
        EXPECT_NE(module.error().text().find(part), std::string::npos)
            << "message: " << module.error().text() << "\nlacks: " << part;
}

INSTANTIATE_TEST_SUITE_P(Corpus, DamagedImageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The control for the corpus: if the plain bytes were refused too, the refusals above would prove
// nothing about the damage.
TEST(DamagedImage, TheUndamagedCopyLoads) {
    auto module = load_module_bytes(read_fixture("fixture_library.dll"), kName);
    EXPECT_TRUE(module) << module.error().text();
}

}  // namespace
}  // namespace host
