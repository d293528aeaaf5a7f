/*
 * Maps a loaded address to its section by its distance from the module's base, and from the
 * section derives the file offset and whether the address is executable.
 */
#include "check/image_places.h"

#include <algorithm>

namespace host {

const Section* section_of(const LoadedModule& module, uint32_t address) {
    if (!module.contains(address, 1)) return nullptr;
    const uint32_t rva = address - module.base();
    for (const Section& s : module.sections()) {
        // Either size may be the larger, so the longer one bounds the section. The end is summed
        // in 64 bits, as a 32-bit sum could wrap and lose the match.
        const uint32_t extent = std::max(s.virtual_size, s.raw_size);
        if (rva >= s.virtual_address && uint64_t(rva) < uint64_t(s.virtual_address) + extent)
            return &s;
    }
    return nullptr;
}

std::optional<uint32_t> file_offset_of(const LoadedModule& module, uint32_t address) {
    const Section* s = section_of(module, address);
    if (!s) return std::nullopt;
    // With raw_offset 0x400, a byte 0x10 into the section is at 0x410 in the file.
    const uint32_t within = address - module.base() - s->virtual_address;
    if (within >= s->raw_size) return std::nullopt;  // zero-filled memory, not in the file
    return s->raw_offset + within;
}

bool is_code_address(const LoadedModule& module, uint32_t address) {
    const Section* s = section_of(module, address);
    return s && (s->characteristics & kSectionExecute);
}

}  // namespace host
