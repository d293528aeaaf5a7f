// Where the edits of document_edits.h write, found as the simulator reads
// the file (the first section of a name, the first key of a name in it),
// and the pieces of new text they write, in the style of the lines around
// them and the file's encoding.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/edit_operations.h"
#include "config/gauge_entry.h"
#include "config/panel_document.h"
#include "config/replacement.h"
#include "core/result.h"

namespace host::panel {

// A section as the simulator reads it: its header and the lines up to the
// next header.
struct SectionPlace {
    const Piece* header = nullptr;
    std::string name;  // as written, between the brackets
    int number = -1;   // NN of a window section; -1 for any other
    int first_line = 0, end_line = 0;

    std::string label() const { return "[" + name + "]"; }
    // The name before a window section's digits, as written ("WINDOW").
    std::string prefix() const { return name.substr(0, name.size() - 2); }
};

// A gauge line and the reader's entry of it.
struct GaugeLinePlace {
    SectionPlace section;
    const Piece* piece = nullptr;
    const GaugeEntry* entry = nullptr;
    std::string label;  // "[Window00] gauge07"
};

// How the lines of a section are written: new lines copy them.
struct LineStyle {
    std::string gauge_prefix = "gauge";  // "gauge", "Gauge", as the window writes its keys
    std::string equals = "=";            // with the spaces around it
    std::string field_spacing = " ";     // after each comma
};

// The number a new window takes: the first the simulator does not load,
// so that it never leaves a gap; nothing past Window63.
std::optional<int> next_window_number(const PanelDocument& document);

// A gauge line's text as SetGaugeLine replaces and expects it: from its
// first field's first byte to its last field's last (so that a "//" kept
// in the parameter string is part of it).
ByteSpan gauge_text_span(const Piece& line);
// That text in UTF-8; nothing when the window has no such gauge line.
std::optional<std::string> gauge_line_text(const PanelDocument& document, std::string_view section,
                                           std::string_view key);

class EditPlaces {
  public:
    explicit EditPlaces(const PanelDocument& document) : document_(document) {}

    Result<SectionPlace> section(std::string_view name) const;
    // A [WindowNN] section only.
    Result<SectionPlace> window_section(std::string_view name) const;
    // The first key line of a name in the section (of a kind, if given).
    const Piece* key_in(const SectionPlace& section, std::string_view key,
                        std::optional<PieceKind> kind) const;
    // A section that holds gauge lines: a [WindowNN], or a [VCockpitNN],
    // whose lines are edited as a window's.
    Result<SectionPlace> gauge_section(std::string_view name) const;
    Result<GaugeLinePlace> gauge_line(std::string_view section, std::string_view key) const;
    // The lowest gaugeNN the section does not write.
    Result<int> free_gauge_number(const SectionPlace& section) const;

    const Piece* last_in(const SectionPlace& section, PieceKind kind) const;
    // The section's last key or gauge line, else its header.
    const Piece* last_content(const SectionPlace& section) const;
    // The file's last line; null for a file of no line.
    const Piece* last_piece() const;
    // The first window's header; null when there is none.
    const Piece* first_window_header() const;

    // Whether what is there is what the edit expects.
    Status check(const Expected& expect, const std::optional<std::string>& found,
                 const std::string& what) const;
    Error refuse(const std::string& message) const;

    LineStyle style_of(const Piece* line) const;
    // UTF-8 text in the file's encoding; no line end may be in it.
    Result<std::string> encode(const std::string& utf8) const;

    Result<Replacement> replace(ByteSpan span, const std::string& utf8) const;
    // A value of numbers written number by number (window_keys.h): only the
    // ones that change are rewritten; another count of numbers is written
    // with the value's own separator.
    Result<Replacement> replace_fields(ByteSpan value, const std::string& utf8) const;
    // Whole lines, each ending as the line before them does.
    Result<Replacement> insert_lines_after(const Piece* after,
                                           const std::vector<std::string>& lines) const;
    Result<Replacement> insert_lines_before(const Piece* before,
                                            const std::vector<std::string>& lines) const;
    // A new section after a blank line.
    Result<Replacement> insert_section_after(const Piece* after,
                                             const std::vector<std::string>& lines) const;
    // A line with its line end; the last line of a file without a final
    // line end takes the one before it, so that the file still has none.
    Result<Replacement> remove(const Piece& line) const;
    // Replacements of one piece of text as one: the bytes between them kept.
    Replacement combine(std::vector<Replacement> parts) const;

  private:
    SectionPlace place_of(std::size_t header) const;
    const GaugeEntry* entry_of(const SectionPlace& section, int number) const;

    const PanelDocument& document_;
};

}  // namespace host::panel
