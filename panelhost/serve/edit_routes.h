// The answers of the API's edit routes, one function per route: each reads
// its request, asks the panel editor (panel_editor.h) or, for a parameter
// string's reading, the panel, and encodes the answer.
#pragma once

#include <string_view>

#include "http_message.h"
#include "panel_editor.h"
#include "parameter_reading.h"
#include "served_panel.h"

namespace panelhost::serve {

// POST /api/edit, /api/undo, /api/redo; GET /api/edits. File work, no
// module code: on a thread of their own, not the panel's.
HttpResponse answer_edit(PanelEditor& editor, std::string_view body);
HttpResponse answer_undo(PanelEditor& editor);
HttpResponse answer_redo(PanelEditor& editor);
HttpResponse answer_edits(const PanelEditor& editor);

// POST /api/parameters {gauge, parameters}: runs module code, on the panel
// thread.
HttpResponse answer_parameters(ServedPanel& panel, ParameterReader& reader, std::string_view body);

}  // namespace panelhost::serve
