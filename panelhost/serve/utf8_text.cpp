/*
 * Walks text one character at a time by the length that character_length() finds, where 0 marks a
 * byte that starts no well-formed character. valid_utf8() stops at the first such byte;
 * escape_invalid_utf8() writes it out and goes on with the next.
 */
#include "utf8_text.h"

#include <cstdint>
#include <cstdio>

namespace panelhost::serve {
namespace {

// The length of the well-formed character at the start of `text`, or 0.
size_t character_length(std::string_view text) {
    // The text must not be empty; both callers check that first.
    const unsigned char lead = text[0];
    if (lead < 0x80) return 1;
    size_t length = 0;
    uint32_t code = 0, least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (length > text.size()) return 0;
    for (size_t i = 1; i < length; i++) {
        const unsigned char next = text[i];
        if ((next & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 3 and gives 3 * 64 + 0x29 =
        // 0xE9.
        code = code << 6 | (next & 0x3F);
    }
    // C0 80 decodes to 0, below the least value 0x80 for two bytes, and is refused as overlong.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

bool valid_utf8(std::string_view text) {
    while (!text.empty()) {
        const size_t length = character_length(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

std::string escape_invalid_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        size_t length = character_length(text);
        if (length == 0) {
            // Room for a backslash, the x, two digits and the closing zero.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X",
                          unsigned(static_cast<unsigned char>(text[0])));
            out += hex;
            // Moves on by a single byte, so a valid character right after a broken one is still
            // found.
            length = 1;
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out;
}

}  // namespace panelhost::serve
