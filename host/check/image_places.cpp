/*
 * Translates addresses of a loaded module into sections, file offsets and addresses at the
 * preferred base. Each is first turned into an offset from module.base(), and the section lookup
 * serves both the file offset and the executable test. An address outside the image yields itself,
 * null, no offset or false.
 */
#include "check/image_places.h"

#include <algorithm>
#include <regex>

#include "core/hex.h"

namespace host {

uint32_t preferred_address(const LoadedModule& module, uint32_t address) {
    if (!module.contains(address, 1)) return address;
    // With base 0x5000000 and preferred base 0x10000000, address 0x5001234 becomes 0x10001234.
    return address - module.base() + module.preferred_base();
}

const Section* section_of(const LoadedModule& module, uint32_t address) {
    if (!module.contains(address, 1)) return nullptr;
    const uint32_t rva = address - module.base();
    for (const Section& s : module.sections()) {
        // The larger of the two sizes counts as the section's extent. The end is summed in 64
        // bits, so a section near the top of the range cannot wrap round.
        const uint32_t extent = std::max(s.virtual_size, s.raw_size);
        if (rva >= s.virtual_address && uint64_t(rva) < uint64_t(s.virtual_address) + extent)
            return &s;
    }
    return nullptr;
}

std::optional<uint32_t> file_offset_of(const LoadedModule& module, uint32_t address) {
    const Section* s = section_of(module, address);
    if (!s) return std::nullopt;
    const uint32_t within = address - module.base() - s->virtual_address;
    if (within >= s->raw_size) return std::nullopt;  // zero-filled memory, not in the file
    return s->raw_offset + within;
}

bool is_code_address(const LoadedModule& module, uint32_t address) {
    const Section* s = section_of(module, address);
    return s && (s->characteristics & kSectionExecute);
}

std::string with_module_addresses(const LoadedModule& module, const std::string& text) {
    static const std::regex kHex("0x[0-9a-f]+");
    std::string out;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), kHex), end; it != end; ++it) {
        out.append(last, text.cbegin() + it->position());
        const uint64_t value = std::stoull(it->str(), nullptr, 16);
        // The end of the image's range reads as the module's own end too.
        const bool inside = value >= module.base() && value <= module.base() + module.image_size();
        // Only numbers within the image are moved; others are copied as they were written.
        out += inside ? hex(value - module.base() + module.preferred_base()) : it->str();
        last = text.cbegin() + it->position() + it->length();
    }
    out.append(last, text.cend());
    return out;
}

}  // namespace host
