#include "image/image_range.h"

#include <algorithm>

#include "core/hex.h"

namespace host {

uint64_t ImageRange::told(uint64_t address) const {
    if (!preferred_base || !holds(address)) return address;
    return address - base + *preferred_base;
}

uint32_t ImageRange::as_in_file(uint32_t held_at, uint32_t value) const {
    if (!preferred_base) return value;
    // The loader added the distance the image moved to every word it
    // relocated; the value wraps as the loader's sum did.
    if (was_relocated(held_at) || holds(value)) return value - base + *preferred_base;
    return value;
}

std::string ImageRange::address_text(uint64_t address) const {
    return hex(told(address));
}

std::string ImageRange::word_text(uint32_t held_at, uint32_t value) const {
    return hex(as_in_file(held_at, value));
}

bool ImageRange::was_relocated(uint32_t address) const {
    if (!contains(address, 4)) return false;
    return std::binary_search(relocated.begin(), relocated.end(), address - base);
}

}  // namespace host
