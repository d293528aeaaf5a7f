/*
 * Builds the JSON body of an error answer.
 */
#include "http_message.h"

#include <nlohmann/json.hpp>

#include "utf8_text.h"

namespace panelhost::serve {

HttpResponse json_error(int status, std::string_view message) {
    // Escaping comes first: dump() throws on invalid UTF-8.
    const nlohmann::json body{{"error", escape_invalid_utf8(message)}};
    return {status, "application/json", body.dump() + "\n", {}, {}};
}

}  // namespace panelhost::serve
