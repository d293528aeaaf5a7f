/*
 * Builds the validators for path options. CLI11 takes an empty string from a validator as
 * acceptance and other text as the error, and the argument comes by reference, so path_argument
 * can also rewrite it.
 */
#include "path_argument.h"

#include "core/missing_path.h"
#include "platform/path_display.h"

namespace panelhost {
namespace {

std::string quote_inside(const std::string& path) {
    const std::size_t quote = path.find('"');
    // A path that holds a quote but does lead somewhere is accepted.
    if (quote == std::string::npos || host::why_missing(path).empty()) return "";
    // From C:\Sim\panel" -o out this keeps C:\Sim\panel, the part before the quote.
    const std::string meant = path.substr(0, quote);
    return "'" + path + "' holds a double quote: the \\\" at the end of \"" + meant +
           "\\\" is read as a quote inside the path, not as its end, so the rest of the line "
           "became part of it; write the path without its last backslash: \"" +
           meant + "\"";
}

}  // namespace

CLI::Validator path_argument() {
    return CLI::Validator(
        [](std::string& path) {
            // Tested before the rewriting below, so the message quotes the path as it was
            // received.
            if (std::string mistake = quote_inside(path); !mistake.empty()) return mistake;
            path = host::display_path(path);
            return std::string();
        },
        "", "path");
}

CLI::Validator existing_path() {
    return CLI::Validator(
        [](std::string& path) {
            const std::string missing = host::why_missing(path);
            return missing.empty() ? missing : path + ": " + missing;
        },
        "", "existing path");
}

}  // namespace panelhost
