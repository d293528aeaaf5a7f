/*
 * Reads a panel file's bytes and turns them into UTF-8 lines, and turns UTF-8 text back into the
 * file's encoding. decode_panel_text works in stages: size, byte-order marks, control characters,
 * choice of encoding, then splitting and converting. Each stage relies on what the earlier ones
 * have ruled out, so their order matters. Offsets in refusals and in the line table count from the
 * start of the file, mark included, so that they can be used on the original bytes.
 */
#include "config/panel_text.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "core/utf8_path.h"

namespace host::panel {
namespace {

std::string hex_byte(unsigned char byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

std::string hex_offset(std::size_t offset) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string digits;
    // The body runs once even for 0, which gives "0x0"; digits come out lowest first and go in at
    // the front, so 17 gives "0x11".
    do {
        digits.insert(digits.begin(), kDigits[offset & 0xF]);
        offset >>= 4;
    } while (offset != 0);
    return "0x" + digits;
}

bool starts_with(std::string_view bytes, std::string_view prefix) {
    // substr stops at the end of the text, so a file shorter than the mark compares unequal
    // instead of failing.
    return bytes.substr(0, prefix.size()) == prefix;
}

// The line (from 1) that holds the byte at offset, counting line ends as
// the line splitter does.
int line_of(std::string_view bytes, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (bytes[i] == '\n') ++line;
        // A CR counts only when no LF follows; in a CR LF pair the LF has counted already or will,
        // so the pair adds one line.
        if (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')) ++line;
    }
    return line;
}

Error too_large(std::string_view name, std::size_t size) {
    return Error::in(std::string(name), "is " + std::to_string(size) +
                                            " bytes long; a panel configuration of more than " +
                                            std::to_string(kMaxPanelFileBytes >> 20) +
                                            " MiB is not read");
}

// "panel.cfg: not a text file: NUL byte on line 2 (byte offset 0x11)", with
// why after the place when there is more to say.
Error refuse(std::string_view name, std::string_view bytes, std::size_t offset,
             const std::string& what, const std::string& why = "") {
    // offset is a place in the whole file, so callers scanning the body add the length of the mark
    // to their index first.
    Error error =
        Error::in(std::string(name), "not a text file: " + what + " on line " +
                                         std::to_string(line_of(bytes, offset)) + " (byte offset " +
                                         hex_offset(offset) + ")" + why);
    error.structure = "panel configuration text";
    error.offset = offset;
    return error;
}

bool allowed_control(unsigned char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Length of the valid UTF-8 sequence at bytes[i], or 0: overlong forms,
// surrogates and code points past U+10FFFF are not valid.
std::size_t utf8_sequence(std::string_view bytes, std::size_t i) {
    // char may be signed, and a negative value would spoil the comparisons and shifts below.
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    unsigned char lead = at(i);
    if (lead < 0x80) return 1;
    std::size_t length;
    // min is the smallest code point that needs this length; a smaller result is an overlong form.
    // The bytes C0 80 decode to 0, below 0x80, and are turned down.
    uint32_t min, code;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, min = 0x80, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, min = 0x800, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, and the loop below must not read past
    // it.
    if (i + length > bytes.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 3 and ends as (3 << 6) | 0x29 =
        // 0xE9.
        code = (code << 6) | (at(i + k) & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// Offset of the first byte that is not part of valid UTF-8, or npos.
std::size_t first_invalid_utf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t length = utf8_sequence(bytes, i);
        if (length == 0) return i;
        i += length;
    }
    return std::string_view::npos;
}

// Windows-1252's characters for 0x80..0x9F; 0 where it defines none.
constexpr std::array<uint16_t, 32> kCp1252High{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

uint32_t cp1252_code_point(unsigned char byte) {
    // Outside 0x80 to 0x9F a Windows-1252 byte equals its code point. Within that range the table
    // may give 0, which callers must take as undefined.
    if (byte < 0x80 || byte >= 0xA0) return byte;
    return kCp1252High[byte - 0x80];
}

// Three bytes are the longest form written here, enough for code points up to 0xFFFF and so for
// every entry of the table. 0x20AC becomes E2 82 AC.
void append_utf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// The lines of the file's body, each with its line end: LF, CR LF or a
// lone CR, all single bytes in either encoding, so the same places in the
// UTF-8 text. A last line without a line end is a line; a final line end
// opens none.
std::vector<LineBytes> split_lines(std::string_view bytes, std::size_t begin, std::size_t end) {
    std::vector<LineBytes> lines;
    std::size_t start = begin;
    for (std::size_t i = begin; i < end; ++i) {
        if (bytes[i] != '\n' && bytes[i] != '\r') continue;
        // Saved before i steps over the LF of a pair, so the text ends before the CR. "a\r\nb"
        // from 0 gives {0, 1, 3} and {3, 4, 4}.
        std::size_t text_end = i;
        if (bytes[i] == '\r' && i + 1 < end && bytes[i + 1] == '\n') ++i;
        lines.push_back({start, text_end, i + 1});
        start = i + 1;
    }
    if (start < end) lines.push_back({start, end, end});
    return lines;
}

// The text of a line of a Windows-1252 file in UTF-8.
std::string utf8_of_cp1252(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes) append_utf8(utf8, cp1252_code_point(static_cast<unsigned char>(c)));
    return utf8;
}

// The Windows-1252 byte of a code point, or nothing.
std::optional<char> cp1252_byte(uint32_t code) {
    // 0x80 to 0x9F are left out because those code points are not the characters that the same
    // bytes stand for; they go to the table search, which finds none of them.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return char(code);
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] != 0 && kCp1252High[i] == code) return char(0x80 + i);
    return std::nullopt;
}

}  // namespace

ReadResult<PanelText> decode_panel_text(std::string_view bytes, std::string_view name) {
    // Checked before anything scans the bytes, so an oversized file costs no work.
    if (bytes.size() > kMaxPanelFileBytes) return too_large(name, bytes.size());
    // UTF-32 first: its little-endian mark begins with UTF-16's.
    if (starts_with(bytes, std::string_view("\xFF\xFE\0\0", 4)) ||
        starts_with(bytes, std::string_view("\0\0\xFE\xFF", 4)))
        return Error::in(std::string(name),
                         "is UTF-32 text (it starts with a UTF-32 byte-order mark); save it as "
                         "ANSI or UTF-8");
    if (starts_with(bytes, "\xFF\xFE") || starts_with(bytes, "\xFE\xFF"))
        return Error::in(std::string(name),
                         "is UTF-16 text (it starts with a UTF-16 byte-order mark); save it as "
                         "ANSI or UTF-8");

    PanelText text;
    std::size_t start = 0;
    if (starts_with(bytes, "\xEF\xBB\xBF")) {
        text.encoding = TextEncoding::utf8_with_bom;
        start = 3;
    }
    std::string_view body = bytes.substr(start);
    // Must come before the control character check, which would refuse 0x1A. Only one is dropped;
    // a second one before it is still refused.
    if (!body.empty() && body.back() == '\x1A') body.remove_suffix(1);

    // NUL and control characters are valid UTF-8, so the encoding check below would let them
    // through.
    for (std::size_t i = 0; i < body.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(body[i]);
        if (c == 0) return refuse(name, bytes, start + i, "NUL byte");
        if ((c < 0x20 && !allowed_control(c)) || c == 0x7F)
            return refuse(name, bytes, start + i, "control character " + hex_byte(c));
    }

    // UTF-8 is tried first because almost any bytes can pass as Windows-1252. A lone E9 before a
    // plain letter breaks UTF-8 and selects Windows-1252; a file of plain ASCII stays UTF-8.
    std::size_t invalid = first_invalid_utf8(body);
    if (invalid != std::string_view::npos) {
        if (text.encoding == TextEncoding::utf8_with_bom)
            // A byte-order mark promises UTF-8; bytes that break it are damage.
            return refuse(name, bytes, start + invalid,
                          "byte " + hex_byte(static_cast<unsigned char>(body[invalid])),
                          " is not UTF-8, though the file starts with a UTF-8 mark");
        text.encoding = TextEncoding::windows_1252;
        for (std::size_t i = 0; i < body.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(body[i]);
            // 0 can only mean an undefined byte here, as NUL bytes were refused above.
            if (cp1252_code_point(c) == 0)
                return refuse(name, bytes, start + i, "byte " + hex_byte(c),
                              " is neither UTF-8 nor Windows-1252 text");
        }
    }
    text.body_begin = start;
    text.body_end = start + body.size();
    // Splits the original bytes rather than converted text, since conversion lengthens lines and
    // would shift the offsets.
    text.line_bytes = split_lines(bytes, text.body_begin, text.body_end);
    text.lines.reserve(text.line_bytes.size());
    for (const LineBytes& line : text.line_bytes) {
        std::string_view raw = bytes.substr(line.begin, line.text_end - line.begin);
        text.lines.push_back(utf8_of_panel_bytes(raw, text.encoding));
    }
    return text;
}

std::string utf8_of_panel_bytes(std::string_view bytes, TextEncoding encoding) {
    return encoding == TextEncoding::windows_1252 ? utf8_of_cp1252(bytes) : std::string(bytes);
}

Result<std::string> encode_panel_text(std::string_view utf8, TextEncoding encoding) {
    if (encoding != TextEncoding::windows_1252) return std::string(utf8);
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = utf8_sequence(utf8, i);
        if (length == 0) return Error::plain("the text is not UTF-8");
        uint32_t code = static_cast<unsigned char>(utf8[i]);
        if (length > 1) {
            // Strips the length bits from the lead byte: the mask is 0x1F for two bytes, 0x0F for
            // three and 0x07 for four. A single byte skips this, as the mask would cut bits from
            // ASCII letters.
            code &= 0xFF >> (length + 1);
            for (std::size_t k = 1; k < length; ++k)
                code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        auto byte = cp1252_byte(code);
        // One character that does not fit refuses the whole text; no partial result or substitute
        // is returned.
        if (!byte)
            return Error::plain("'" + std::string(utf8.substr(i, length)) +
                                "' cannot be written in a panel.cfg saved as Windows-1252 "
                                "(ANSI); use a character it holds, or save the file as UTF-8");
        bytes += *byte;
        i += length;
    }
    return bytes;
}

ReadResult<std::string> read_panel_bytes(const std::string& path, std::string_view name) {
    std::error_code error;
    const std::filesystem::path file_path = path_of(path);
    // The error_code forms report failure through error instead of throwing.
    auto status = std::filesystem::status(file_path, error);
    if (error || !std::filesystem::exists(status))
        return Error::in(std::string(name), "cannot be read: no such file");
    if (!std::filesystem::is_regular_file(status))
        return Error::in(std::string(name), "cannot be read: not a regular file");
    auto size = std::filesystem::file_size(file_path, error);
    if (error) return Error::in(std::string(name), "cannot be read: " + error.message());
    // Checked before the buffer is allocated, so the limit also bounds the memory used.
    if (size > kMaxPanelFileBytes) return too_large(name, size);
    std::ifstream file(file_path, std::ios::binary);
    if (!file) return Error::in(std::string(name), "cannot be opened");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    file.read(bytes.data(), std::streamsize(bytes.size()));
    // Fewer bytes than the size promised means a failed read or a file that shrank meanwhile;
    // without this the rest would stay as NUL filler. An empty file passes, with 0 equal to 0.
    if (std::size_t(file.gcount()) != bytes.size())
        return Error::in(std::string(name), "cannot be read to its end");
    return bytes;
}

}  // namespace host::panel
