// Edits (edit_operations.h) applied to a lossless document: each one
// replaces the bytes of the pieces it touches and nothing else, and new
// text copies the style around it (the line's spacing, the window's other
// lines, the file's line end and encoding). An edit is refused, with a
// message in the designer's words, when what it addresses is not there,
// holds another value than it expects, or when the file would not read
// back with the new value (a number that is not one, a name with a comma,
// a character the file's code page cannot hold).
//
//     auto edited = apply_edits(*document, {SetGaugeField{...}, AddGauge{...}});
//     if (!edited) print(edited.error());  // "panel.cfg: [Window00] has no gauge07"
//     write(edited->bytes);
#pragma once

#include <string>
#include <vector>

#include "config/edit_operations.h"
#include "config/panel_document.h"
#include "core/result.h"

namespace host::panel {

// The bytes an edit replaces and the text that takes their place, in the
// file's encoding (an insertion replaces no byte).
struct Replacement {
    ByteSpan span;
    std::string text;
    bool operator==(const Replacement&) const = default;
};

// What one edit does to the document as it stands.
Result<Replacement> replacement_for(const PanelDocument& document, const Edit& edit);

struct EditedText {
    std::string bytes;  // the file after every edit
    // One per edit, in order, each against the bytes the one before left.
    std::vector<Replacement> replacements;
};

// The edits in order, each applied to the document the one before left
// and read back before the next.
Result<EditedText> apply_edits(const PanelDocument& document, const std::vector<Edit>& edits);

// A fix as one replacement of the document as it stands: the smallest span
// that holds every edit of it, with the text it becomes.
Result<Replacement> fix_replacement(const PanelDocument& document, const Fix& fix);

// A new gauge line of a window from its value as panel.cfg writes it
// ("Sarvek_Instr!GPS_Toggle, 412, 96, 19, 19, tGPS_PANEL"), read as the
// reader reads a gauge line; refused with the reader's error.
Result<AddGauge> gauge_line_value(const std::string& section, const std::string& value);

// The number a new window takes: the first the simulator does not load,
// so that it never leaves a gap; nothing past Window63.
std::optional<int> next_window_number(const PanelDocument& document);

}  // namespace host::panel
