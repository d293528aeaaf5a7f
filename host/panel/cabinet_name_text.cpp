/*
 * Passes a name marked UTF-8 through unchanged and widens each high byte of the others to two.
 */
#include "panel/cabinet_name_text.h"

namespace host::panel {

std::string cabinet_name_utf8(std::string_view stored, bool marked_utf8) {
    if (marked_utf8) return std::string(stored);
    std::string out;
    for (char c : stored) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            // 0xE9 becomes 0xC3 0xA9.
            out += char(0xC0 | (byte >> 6));
            out += char(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

}  // namespace host::panel
