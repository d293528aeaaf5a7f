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

struct PanelText {
    TextEncoding encoding = TextEncoding::utf8;
    std::vector<std::string> lines;  // UTF-8, without line ends; line n at index n - 1
};

// name is how the file is named in the message of a refusal.
ReadResult<PanelText> decode_panel_text(std::string_view bytes, std::string_view name);

// The whole file, refused when it cannot be opened, is not a regular file
// or is larger than kMaxPanelFileBytes.
ReadResult<std::string> read_panel_bytes(const std::string& path, std::string_view name);

}  // namespace host::panel
