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
#include "config/edit_places.h"
#include "config/panel_document.h"
#include "config/replacement.h"
#include "core/result.h"

namespace host::panel {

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

}  // namespace host::panel
