/*
 * Splits a file into pieces that cover its bytes in order, and maps positions between the reader's
 * UTF-8 text and those bytes. The same decoded text feeds both the pieces and the reader's
 * configuration, so a place reported by the reader can be found again in the file. The mapping
 * depends on the encoding: in Windows-1252 a character is one byte in the file but may be several
 * in UTF-8, so columns are counted there instead of bytes.
 */
#include "config/panel_document.h"

#include "config/gauge_line.h"
#include "config/ini_line.h"
#include "config/text_columns.h"
#include "config/window_keys.h"

namespace host::panel {
namespace {

PieceKind kind_of(const IniLine& ini) {
    switch (ini.kind) {
        case IniLine::Kind::blank:
            return PieceKind::blank;
        case IniLine::Kind::comment:
            return PieceKind::comment;
        case IniLine::Kind::section:
            return PieceKind::section;
        case IniLine::Kind::key:
            // Only the key decides this; the value may still be malformed as a gauge line.
            return gauge_key_number(ini.key) ? PieceKind::gauge : PieceKind::key;
        case IniLine::Kind::unreadable:
            return PieceKind::unreadable;
    }
    return PieceKind::unreadable;
}

// A line's piece: the reader's split of its UTF-8 text, at the bytes of
// the file.
class LinePiece {
  public:
    // Keeps a reference and a view, so the arguments must outlive this object; read uses it within
    // a single expression.
    LinePiece(const LineBytes& where, std::string_view line, TextEncoding encoding)
        : where_(where),
          line_(line),
          one_byte_characters_(encoding == TextEncoding::windows_1252) {}

    Piece make(int number) const {
        const IniLine ini = read_ini_line(line_);
        Piece piece{
            kind_of(ini), {where_.begin, where_.end}, number, {where_.text_end, where_.end}};
        switch (piece.kind) {
            case PieceKind::section:
                piece.name = span(ini.section);
                break;
            case PieceKind::gauge:
                for (const Field& field : split_gauge_fields(line_, ini).fields)
                    piece.fields.push_back(span(field.text, field.offset));
                [[fallthrough]];
            case PieceKind::key:
                piece.name = span(ini.key);
                piece.value = span(ini.value, ini.value_offset);
                if (ini.comment_offset)
                    piece.comment = ByteSpan{at(*ini.comment_offset), where_.text_end};
                break;
            default:
                break;
        }
        return piece;
    }

  private:
    // The file offset of a byte offset into the UTF-8 line.
    std::size_t at(std::size_t offset) const {
        // In Windows-1252 the column less one is the byte in the line: in "é=1" the "=" is at
        // UTF-8 offset 2 but column 2, so at file byte 1.
        return where_.begin +
               (one_byte_characters_ ? std::size_t(column_of(line_, offset) - 1) : offset);
    }
    // A view into the line; an empty one at `offset`.
    ByteSpan span(std::string_view text, std::size_t offset) const {
        // An empty view need not point into the line, so the caller's offset is used for it.
        if (!text.empty()) offset = std::size_t(text.data() - line_.data());
        return {at(offset), at(offset + text.size())};
    }
    // Takes the offset from the view's pointer even when it is empty, so the view must come from
    // line_, as section and key do.
    ByteSpan span(std::string_view text) const {
        return span(text, std::size_t(text.data() - line_.data()));
    }

    const LineBytes& where_;
    std::string_view line_;
    bool one_byte_characters_;
};

}  // namespace

ReadResult<PanelDocument> PanelDocument::read(std::string bytes, std::string_view name) {
    auto text = decode_panel_text(bytes, name);
    if (!text) return text.error();
    PanelDocument document;
    document.bytes_ = std::move(bytes);
    document.encoding_ = text->encoding;
    document.line_bytes_ = text->line_bytes;
    document.lines_ = text->lines;
    // Taken out, like the copies above, before text is moved into read_panel_lines.
    const std::size_t body_begin = text->body_begin, body_end = text->body_end;
    document.read_ = read_panel_lines(std::move(text).value(), name);

    std::vector<Piece>& pieces = document.pieces_;
    if (body_begin > 0) pieces.push_back({PieceKind::byte_order_mark, {0, body_begin}});
    for (std::size_t i = 0; i < document.lines_.size(); ++i) {
        document.line_pieces_.push_back(pieces.size());
        pieces.push_back(LinePiece(document.line_bytes_[i], document.lines_[i], document.encoding_)
                             .make(int(i) + 1));
    }
    if (body_end < document.bytes_.size())
        pieces.push_back({PieceKind::end_mark, {body_end, document.bytes_.size()}});
    return document;
}

std::string PanelDocument::text() const {
    std::string joined;
    joined.reserve(bytes_.size());
    for (const Piece& piece : pieces_) joined.append(bytes_, piece.bytes.begin, piece.bytes.size());
    return joined;
}

const Piece* PanelDocument::line(int number) const {
    if (number < 1 || std::size_t(number) > line_pieces_.size()) return nullptr;
    return &pieces_[line_pieces_[std::size_t(number) - 1]];
}

std::size_t PanelDocument::offset_of(SourcePos at) const {
    const Piece* piece = line(at.line);
    // A line before the first maps to the start of the file, one past the last to its end.
    if (!piece) return at.line < 1 ? 0 : bytes_.size();
    if (at.column <= 1) return piece->bytes.begin;
    const std::string& text = lines_[std::size_t(at.line) - 1];
    const std::size_t offset = encoding_ == TextEncoding::windows_1252
                                   ? std::size_t(at.column - 1)
                                   : byte_offset_of_column(text, at.column);
    // A column beyond the text stops before the line end, so an insertion there stays on its line.
    return std::min(piece->bytes.begin + offset, piece->line_end.begin);
}

ByteSpan PanelDocument::span_of(const TextAt& text) const {
    const std::size_t begin = offset_of(text.at);
    // The reader's text is UTF-8, so its size in the file is its character count for Windows-1252:
    // "é" is two bytes here but one there.
    const std::size_t size = encoding_ == TextEncoding::windows_1252
                                 ? std::size_t(character_count(text.text))
                                 : text.text.size();
    return {begin, begin + size};
}

std::string PanelDocument::utf8(ByteSpan span) const {
    return utf8_of_panel_bytes(std::string_view(bytes_).substr(span.begin, span.size()), encoding_);
}

std::string_view PanelDocument::line_end_after(const Piece* line) const {
    // A view, because substr on the std::string would return a temporary and the result would
    // dangle. The result points into the document's bytes, so it lasts no longer than they do.
    const std::string_view bytes = bytes_;
    if (line && line->line_end.size() > 0)
        return bytes.substr(line->line_end.begin, line->line_end.size());
    // Also reached for a last line that has no line end of its own.
    for (const Piece& piece : pieces_)
        if (piece.line_end.size() > 0)
            return bytes.substr(piece.line_end.begin, piece.line_end.size());
    return "\r\n";
}

}  // namespace host::panel
