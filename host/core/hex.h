// Numbers in error messages are written the way PE tools print them.
#pragma once

#include <cstdint>
#include <string>

namespace host {

inline std::string hex(uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string digits;
    do {
        digits.insert(digits.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return "0x" + digits;
}

}  // namespace host
