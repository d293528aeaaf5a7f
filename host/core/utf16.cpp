/*
 * Turns UTF-16 code units into UTF-8 in one pass: utf16_to_utf8 works out each code point, joining
 * surrogate pairs, and append_utf8 writes it as one to four bytes.
 */
#include "core/utf16.h"

namespace host {
namespace {

void append_utf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

bool is_high(uint16_t u) {
    return u >= 0xD800 && u < 0xDC00;
}
bool is_low(uint16_t u) {
    return u >= 0xDC00 && u < 0xE000;
}

}  // namespace

std::string utf16_to_utf8(const std::vector<uint16_t>& units) {
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        uint16_t u = units[i];
        if (is_high(u) && i + 1 < units.size() && is_low(units[i + 1])) {
            // Each half of a pair carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600, written as F0 9F 98 80. The extra step of i skips the low half.
            append_utf8(out, 0x10000 + ((uint32_t(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (is_high(u) || is_low(u)) {
            append_utf8(out, 0xFFFD);
        } else {
            append_utf8(out, u);
        }
    }
    return out;
}

}  // namespace host
