// A panel configuration's bytes as lines of text. The simulator is an ANSI
// Windows program and designers save with Notepad, so a file is accepted as
// UTF-8 (with or without a byte-order mark) or, when it is not valid UTF-8,
// as Windows-1252; either way the lines come out as UTF-8 for messages.
// Lines end in LF, CR LF or a lone CR.
//
// Refused as not text: a NUL byte or another control character than tab,
// line ends, form feed and vertical tab; one of the five bytes that
// Windows-1252 leaves undefined in a file that is not UTF-8; a UTF-16 or
// UTF-32 byte-order mark; a file larger than kMaxPanelFileBytes. A DOS
// end-of-file mark (0x1A) as the very last byte is dropped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "config/read_result.h"

namespace host::panel {

// Real panel configurations are a few kilobytes; this leaves room for any
// generated one while keeping a wrong file from filling memory.
inline constexpr std::size_t kMaxPanelFileBytes = 64u << 20;

enum class TextEncoding { utf8, utf8_with_bom, windows_1252 };

// Where a line lies in the file's bytes: its text from begin to text_end,
// then its line end (LF, CR LF, a lone CR; none after a last line that has
// none) up to end.
struct LineBytes {
    std::size_t begin = 0;
    std::size_t text_end = 0;
    std::size_t end = 0;
};

struct PanelText {
    TextEncoding encoding = TextEncoding::utf8;
    std::vector<std::string> lines;     // UTF-8, without line ends; line n at index n - 1
    std::vector<LineBytes> line_bytes;  // where each line lies in the file, by the same index
    std::size_t body_begin = 0;         // after a byte-order mark
    std::size_t body_end = 0;           // before a final DOS end-of-file mark
};

// name is how the file is named in the message of a refusal.
ReadResult<PanelText> decode_panel_text(std::string_view bytes, std::string_view name);

// Bytes of a file that decode_panel_text took in `encoding`, in UTF-8.
std::string utf8_of_panel_bytes(std::string_view bytes, TextEncoding encoding);

// UTF-8 text in a file's encoding: UTF-8 as it stands, or Windows-1252, in
// which a character it cannot hold is refused (its message names it).
// Never a byte-order mark.
Result<std::string> encode_panel_text(std::string_view utf8, TextEncoding encoding);

// The whole file, refused when it cannot be opened, is not a regular file
// or is larger than kMaxPanelFileBytes.
ReadResult<std::string> read_panel_bytes(const std::string& path, std::string_view name);

}  // namespace host::panel
