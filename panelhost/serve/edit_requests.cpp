/*
 * Turns an untrusted JSON body into an EditRequest, checking label, digest and edits in that order
 * and returning the first error found. Nothing is applied here, and one bad edit refuses the whole
 * gesture, so a caller never receives part of one.
 */
#include "edit_requests.h"

#include <nlohmann/json.hpp>
#include <variant>

#include "edit_json.h"

namespace panelhost::serve {
namespace {

using nlohmann::json;
namespace panel = host::panel;

// A gesture moves or sizes a selection: a few fields of each of its lines.
constexpr size_t kMostEdits = 256;
// Counted in bytes of UTF-8, so a label with accented letters reaches the limit in fewer
// characters.
constexpr size_t kLongestLabel = 200;

}  // namespace

host::Result<EditRequest> parse_edit_request(std::string_view body) {
    // With exceptions turned off, malformed text yields a discarded value, which the next line
    // tests.
    const json parsed = json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return host::Error::plain("the request body is not a JSON object");
    EditRequest request;
    const auto label = parsed.find("label");
    if (label == parsed.end() || !label->is_string() || label->get<std::string>().empty() ||
        label->get<std::string>().size() > kLongestLabel)
        return host::Error::plain("\"label\" must name the change, in at most 200 bytes");
    request.label = label->get<std::string>();
    const auto digest = parsed.find("digest");
    // A missing digest and a null one mean the same: request.digest stays empty.
    if (digest != parsed.end() && !digest->is_null()) {
        if (!digest->is_string()) return host::Error::plain("\"digest\" must be a string or null");
        request.digest = digest->get<std::string>();
    }
    const auto edits = parsed.find("edits");
    if (edits == parsed.end() || !edits->is_array() || edits->empty() || edits->size() > kMostEdits)
        return host::Error::plain("\"edits\" must be a list of 1 to 256 edits");
    for (const json& item : *edits) {
        auto edit = edit_from_json(item);
        if (!edit) return edit.error();
        // Narrower than step_of, which also takes whole-line edits; those arise here only as the
        // backward half of a step.
        if (!std::holds_alternative<panel::SetGaugeField>(*edit))
            return host::Error::plain(
                "the page's edits set parts of gauge lines "
                "(set-gauge-field), not " +
                std::string(panel::edit_name(*edit)));
        request.edits.push_back(std::move(edit).value());
    }
    return request;
}

}  // namespace panelhost::serve
