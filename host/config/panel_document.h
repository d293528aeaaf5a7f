// A panel configuration as a lossless document: every byte of the file
// belongs to exactly one piece (a byte-order mark, a section header, a key
// line with the places of its key, value and comment, a gauge line with the
// place of each field, a blank line, a comment, a line not understood, a
// final DOS end-of-file mark), so that joining the pieces gives back the
// file byte for byte. Beside the pieces, what the reader makes of the same
// bytes: edits (document_edits.h) find what they change through it, so that
// they change the line the simulator reads.
//
// The document accepts what the reader accepts, and refuses what it refuses
// (not text, UTF-16, too large), with the same error.
//
//     auto document = PanelDocument::read(bytes, "panel/panel.cfg");
//     assert(document->text() == bytes);
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/panel_config.h"
#include "config/panel_text.h"
#include "config/read_result.h"
#include "config/source_pieces.h"

namespace host::panel {

// Bytes of the file from begin up to end.
struct ByteSpan {
    std::size_t begin = 0;
    std::size_t end = 0;

    std::size_t size() const { return end - begin; }
    bool operator==(const ByteSpan&) const = default;
};

enum class PieceKind {
    byte_order_mark,
    section,     // [Name]
    key,         // key=value
    gauge,       // gaugeNN=..., a key line whose value is a gauge line's fields
    blank,       // nothing but spaces and tabs
    comment,     // "//" or ";"
    unreadable,  // text that is none of these
    end_mark,    // a DOS end-of-file mark (0x1A), the file's last byte
};

struct Piece {
    PieceKind kind = PieceKind::blank;
    ByteSpan bytes;     // all of it, its line end included
    int line = 0;       // from 1; 0 for the marks
    ByteSpan line_end;  // LF, CR LF or a lone CR; empty after a last line without one
    // A section: the name between the brackets, without the spaces around
    // it. A key or gauge line: the key.
    ByteSpan name;
    // A key or gauge line: the value up to a trailing "//" comment (empty
    // at the place after "=" when there is no value).
    ByteSpan value;
    std::optional<ByteSpan> comment;  // from "//" to the end of the line's text
    // A gauge line: each field as the reader splits it, the module
    // reference, x, y, w, h and the parameter string (an empty field at the
    // place it would start).
    std::vector<ByteSpan> fields;
};

class PanelDocument {
  public:
    // name is how the file is called in findings and errors.
    static ReadResult<PanelDocument> read(std::string bytes, std::string_view name);

    const std::string& bytes() const { return bytes_; }
    // The pieces joined: the file's bytes.
    std::string text() const;
    const std::vector<Piece>& pieces() const { return pieces_; }
    // What the reader makes of the bytes.
    const PanelRead& read() const { return read_; }
    const PanelConfig& config() const { return read_.config; }
    TextEncoding encoding() const { return encoding_; }

    // The piece of a line (from 1), or null.
    const Piece* line(int number) const;
    // The byte at which a place of the reader's starts in the file.
    std::size_t offset_of(SourcePos at) const;
    // The bytes a text of the reader's takes, from where it starts.
    ByteSpan span_of(const TextAt& text) const;
    // The bytes of a span as they are in the file, and in UTF-8.
    std::string_view raw(ByteSpan span) const {
        return std::string_view(bytes_).substr(span.begin, span.size());
    }
    std::string utf8(ByteSpan span) const;

    // The line end new lines take: that of the line they follow, else the
    // first in the file, else CR LF (the simulator's Windows writes it).
    std::string_view line_end_after(const Piece* line) const;

  private:
    PanelDocument() = default;

    std::string bytes_;
    TextEncoding encoding_ = TextEncoding::utf8;
    std::vector<Piece> pieces_;
    std::vector<std::size_t> line_pieces_;  // line n's piece at index n - 1
    std::vector<LineBytes> line_bytes_;
    std::vector<std::string> lines_;  // UTF-8, as the reader has them
    PanelRead read_;
};

}  // namespace host::panel
