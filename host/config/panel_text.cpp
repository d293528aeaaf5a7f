#include "config/panel_text.h"
#include "core/utf8_path.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace host::panel {
namespace {

std::string hex_byte(unsigned char byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

std::string hex_offset(std::size_t offset) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string digits;
    do {
        digits.insert(digits.begin(), kDigits[offset & 0xF]);
        offset >>= 4;
    } while (offset != 0);
    return "0x" + digits;
}

bool starts_with(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

// The line (from 1) that holds the byte at offset, counting line ends as
// the line splitter does.
int line_of(std::string_view bytes, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (bytes[i] == '\n') ++line;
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
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    unsigned char lead = at(i);
    if (lead < 0x80) return 1;
    std::size_t length;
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
    if (i + length > bytes.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) return 0;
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
    if (byte < 0x80 || byte >= 0xA0) return byte;
    return kCp1252High[byte - 0x80];
}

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

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A last line without a line end is a line; a final line end opens none.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

}  // namespace

ReadResult<PanelText> decode_panel_text(std::string_view bytes, std::string_view name) {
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
    if (!body.empty() && body.back() == '\x1A') body.remove_suffix(1);

    for (std::size_t i = 0; i < body.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(body[i]);
        if (c == 0) return refuse(name, bytes, start + i, "NUL byte");
        if ((c < 0x20 && !allowed_control(c)) || c == 0x7F)
            return refuse(name, bytes, start + i, "control character " + hex_byte(c));
    }

    std::string utf8;
    std::size_t invalid = first_invalid_utf8(body);
    if (invalid == std::string_view::npos) {
        utf8.assign(body);
    } else if (text.encoding == TextEncoding::utf8_with_bom) {
        // A byte-order mark promises UTF-8; bytes that break it are damage.
        return refuse(name, bytes, start + invalid,
                      "byte " + hex_byte(static_cast<unsigned char>(body[invalid])),
                      " is not UTF-8, though the file starts with a UTF-8 mark");
    } else {
        text.encoding = TextEncoding::windows_1252;
        utf8.reserve(body.size() + body.size() / 8);
        for (std::size_t i = 0; i < body.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(body[i]);
            uint32_t code = cp1252_code_point(c);
            if (code == 0)
                return refuse(name, bytes, start + i, "byte " + hex_byte(c),
                              " is neither UTF-8 nor Windows-1252 text");
            append_utf8(utf8, code);
        }
    }
    text.lines = split_lines(utf8);
    return text;
}

ReadResult<std::string> read_panel_bytes(const std::string& path, std::string_view name) {
    std::error_code error;
    const std::filesystem::path file_path = path_of(path);
    auto status = std::filesystem::status(file_path, error);
    if (error || !std::filesystem::exists(status))
        return Error::in(std::string(name), "cannot be read: no such file");
    if (!std::filesystem::is_regular_file(status))
        return Error::in(std::string(name), "cannot be read: not a regular file");
    auto size = std::filesystem::file_size(file_path, error);
    if (error) return Error::in(std::string(name), "cannot be read: " + error.message());
    if (size > kMaxPanelFileBytes) return too_large(name, size);
    std::ifstream file(file_path, std::ios::binary);
    if (!file) return Error::in(std::string(name), "cannot be opened");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    file.read(bytes.data(), std::streamsize(bytes.size()));
    if (std::size_t(file.gcount()) != bytes.size())
        return Error::in(std::string(name), "cannot be read to its end");
    return bytes;
}

}  // namespace host::panel
