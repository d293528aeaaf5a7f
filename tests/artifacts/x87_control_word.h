// The x87 control word of this thread: its precision field decides how many
// bits every x87 result keeps. Windows starts a thread at 0x27f (53 bits),
// Linux at 0x37f (64 bits), and some graphics layers leave 0x07f (24 bits).
#pragma once

#include <cstdint>

namespace x87 {

inline constexpr uint16_t kDoublePrecision = 0x27f;
inline constexpr uint16_t kExtendedPrecision = 0x37f;
inline constexpr uint16_t kSinglePrecision = 0x07f;

inline uint16_t control_word() {
    uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

inline void set_control_word(uint16_t word) {
    asm volatile("fldcw %0" : : "m"(word));
}

}  // namespace x87
