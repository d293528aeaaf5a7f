/*
 * Translates between HTTP bodies and the editor or the parameter reader, and encodes what they
 * return as JSON. Edit, undo, redo and the history go to the PanelEditor, which chooses the status
 * of the first three itself. Parameter reading instead goes through the panel's session.
 */
#include "edit_routes.h"

#include <nlohmann/json.hpp>

namespace panelhost::serve {
namespace {

using nlohmann::json;

// Written compactly, with invalid UTF-8 replaced: by default dump would throw on such bytes. The
// no-store header keeps a browser from showing an outdated answer.
HttpResponse json_answer(int status, const json& body) {
    return {status,
            "application/json",
            body.dump(-1, ' ', false, json::error_handler_t::replace),
            {{"Cache-Control", "no-store"}},
            {}};
}

HttpResponse editor_answer(const PanelEditor::Answer& answer) {
    return json_answer(answer.status, answer.body);
}

}  // namespace

HttpResponse answer_edit(PanelEditor& editor, std::string_view body) {
    auto request = parse_edit_request(body);
    // Only a malformed request ends here with 400; what the editor makes of a well-formed one
    // comes back in its own status.
    if (!request) return json_error(400, request.error().message);
    return editor_answer(editor.edit(*request));
}

HttpResponse answer_undo(PanelEditor& editor) {
    return editor_answer(editor.undo());
}

HttpResponse answer_redo(PanelEditor& editor) {
    return editor_answer(editor.redo());
}

HttpResponse answer_edits(const PanelEditor& editor) {
    return json_answer(200, editor.history());
}

HttpResponse answer_parameters(ServedPanel& panel, ParameterReader& reader, std::string_view body) {
    const json parsed = json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return json_error(400, "the request body is not a JSON object");
    const auto gauge = parsed.find("gauge");
    const auto parameters = parsed.find("parameters");
    // Accepts 3 but not -1, 3.0 or "3", so the conversion to size_t below never sees a negative
    // number. Whether such a gauge exists is left to the reader.
    if (gauge == parsed.end() || !gauge->is_number_unsigned())
        return json_error(400, "\"gauge\" must be a gauge's id");
    if (parameters == parsed.end() || !parameters->is_string())
        return json_error(400, "\"parameters\" must be a string");
    auto read =
        panel.with_session([&](const host::panel::PanelSession& session, uint64_t generation) {
            return reader.read(session, generation, gauge->get<size_t>(),
                               parameters->get<std::string>());
        });
    // The body was well formed by now, so a failed reading is answered as a conflict, not as a bad
    // request.
    if (!read) return json_error(409, read.error().message);
    return json_answer(200, *read);
}

}  // namespace panelhost::serve
