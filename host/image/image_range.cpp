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
    // relocated, as many times as it relocated it; the value wraps as the
    // loader's sums did.
    const uint32_t moved = base - *preferred_base;
    if (const uint32_t times = times_relocated(held_at)) return value - times * moved;
    if (holds(value)) return value - moved;
    return value;
}

std::string ImageRange::address_text(uint64_t address) const {
    return hex(told(address));
}

std::string ImageRange::word_text(uint32_t held_at, uint32_t value) const {
    return hex(as_in_file(held_at, value));
}

uint32_t ImageRange::times_relocated(uint32_t address) const {
    if (!contains(address, 4)) return 0;
    const auto [first, last] = std::equal_range(relocated.begin(), relocated.end(), address - base);
    return uint32_t(last - first);
}

}  // namespace host
