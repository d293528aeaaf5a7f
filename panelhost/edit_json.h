// The JSON form of panel.cfg edits (host/config/edit_operations.h), for
// scripts and the live page: one object per edit, its "op" naming it.
//
//     {"op": "set-gauge-field", "section": "Window00", "key": "gauge07", "field": "x",
//      "expect": "412", "value": "420"}
//
// "expect" is what the edit expects to replace, as the reader reads it: a
// text, null for nothing written there, or left out for whatever is there.
// panelhost/README.md lists every operation's members.
#pragma once

#include <nlohmann/json.hpp>

#include "config/document_edits.h"
#include "config/edit_operations.h"
#include "core/result.h"
#include "panel/config_file_edit.h"

namespace panelhost {

nlohmann::json edit_json(const host::panel::Edit& edit);
// Refused with what is wrong, in the words of the members.
host::Result<host::panel::Edit> edit_from_json(const nlohmann::json& json);

// {"begin", "end", "text"}: the bytes replaced and the text, in UTF-8.
nlohmann::json replacement_json(const host::panel::Replacement& replacement,
                                host::panel::TextEncoding encoding);

// What an edit of a file did: the file, whether it was written, the
// digests before and after, the day's backup, the edits, their
// replacements and the unified diff.
nlohmann::json file_edit_json(const host::panel::FileEdit& edit);

}  // namespace panelhost
