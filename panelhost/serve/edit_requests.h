// The body of POST /api/edit read into its parts: a gesture's label, the
// digest of panel.cfg as the page last read it, and its edits in their
// JSON form (panelhost/edit_json.h), each of a gauge line's parts, which
// is what the page moves and sizes and what a step can undo.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/edit_operations.h"
#include "core/result.h"

namespace panelhost::serve {

struct EditRequest {
    std::string label;                  // "move gauge03"
    std::optional<std::string> digest;  // the file's SHA-256 as the page read it
    std::vector<host::panel::Edit> edits;
};

// Refused with what is wrong: not JSON, no edits or too many, an edit
// that is not one or is of another kind.
host::Result<EditRequest> parse_edit_request(std::string_view body);

}  // namespace panelhost::serve
