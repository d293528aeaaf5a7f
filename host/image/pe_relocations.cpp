// Step 3: base relocations. The image rarely lands at its preferred base in
// this process, so every absolute address the linker wrote is moved by the
// difference. A PE32 i386 image needs only HIGHLOW fixups; ABSOLUTE entries
// pad a block to a multiple of four bytes. The words moved are kept, so that
// messages can tell each as the file holds it (image/image_range.h).
#include <algorithm>

#include "image/pe_loader_steps.h"

namespace host {
namespace {

// The size stored in a block counts these eight bytes too, so the entries fill only what is left
// after them.
constexpr uint32_t kBlockHeaderSize = 8;
constexpr uint16_t kRelocationAbsolute = 0;
constexpr uint16_t kRelocationHighLow = 3;

Status apply_block(ByteView directory_view, uint64_t block, uint32_t block_size, uint8_t* image,
                   const ByteView& view, uint32_t delta, std::vector<uint32_t>& relocated) {
    uint32_t page = directory_view.u32(block);
    for (uint64_t entry = block + kBlockHeaderSize; entry + 2 <= block + block_size; entry += 2) {
        uint16_t word = directory_view.u16(entry);
        uint16_t type = word >> 12;
        uint64_t target = uint64_t(page) + (word & 0xFFF);
        if (type == kRelocationAbsolute) continue;
        if (type != kRelocationHighLow)
            return view.error("unsupported relocation type " + std::to_string(type) + " at rva " +
                              hex(target));
        if (auto s = view.require(target, 4, "relocation target"); !s) return s;
        uint32_t fixed = view.u32(target) + delta;
        for (int i = 0; i < 4; ++i) image[target + i] = uint8_t(fixed >> (8 * i));
        relocated.push_back(uint32_t(target));
    }
    return {};
}

}  // namespace

Result<std::vector<uint32_t>> apply_relocations(MappedImage& image, const PeHeaders& headers,
                                                const std::string& file) {
    ByteView view = image_view(image, file);
    const DataDirectory& directory = headers.directories[kRelocationDirectory];
    uint32_t delta = image.base() - headers.image_base;
    if (directory.size == 0) {
        if (delta != 0 && (headers.characteristics & kCharacteristicRelocsStripped))
            return view.error("relocations stripped, yet the image is not at its base " +
                              hex(headers.image_base));
        return std::vector<uint32_t>{};
    }
    if (auto s = view.require(directory.rva, directory.size, "relocation directory"); !s)
        return s.error();
    ByteView blocks(view.slice(directory.rva, directory.size), file, "relocation directory",
                    "offset");
    std::vector<uint32_t> relocated;
    for (uint64_t block = 0; block < directory.size;) {
        if (auto s = blocks.require(block, kBlockHeaderSize, "relocation block header"); !s)
            return s.error();
        uint32_t block_size = blocks.u32(block + 4);
        if (block_size < kBlockHeaderSize)
            return view.error("relocation block at rva " + hex(directory.rva + block) +
                              " has size " + hex(block_size));
        if (auto s = blocks.require(block, block_size, "relocation block"); !s) return s.error();
        if (auto s = apply_block(blocks, block, block_size, image.data(), view, delta, relocated);
            !s)
            return s.error();
        block += block_size;
    }
    // Blocks may come in any order, and name a word twice, which moves it twice.
    std::sort(relocated.begin(), relocated.end());
    return relocated;
}

}  // namespace host
