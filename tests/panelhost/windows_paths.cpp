/*
 * Turns paths from the Linux form to the drive Z: form and back. windows_path converts one whole
 * argument, while linux_paths_in scans printed text once from left to right, since paths there
 * stand among other words.
 */
#include "windows_paths.h"

#include <cstring>

namespace tool_tests {
namespace {

// Without the cast, UTF-8 bytes could be negative and would end a path.
bool ends_a_path(char c) {
    return static_cast<unsigned char>(c) <= ' ' || std::strchr("\"':,;()[]<>|*?", c) != nullptr;
}

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

}  // namespace

std::string windows_path(const std::string& argument) {
    if (argument.empty() || argument[0] != '/') return argument;
    std::string path = "Z:" + argument;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

std::string linux_paths_in(const std::string& printed) {
    std::string text;
    text.reserve(printed.size());
    for (size_t i = 0; i < printed.size();) {
        // The character before must allow a path to start: "--out=Z:\a" is converted, "XYZ:\a" is
        // not.
        const bool drive_z = (printed[i] == 'Z' || printed[i] == 'z') && i + 2 < printed.size() &&
                             printed[i + 1] == ':' && is_separator(printed[i + 2]) &&
                             (i == 0 || ends_a_path(printed[i - 1]) || printed[i - 1] == '=');
        if (drive_z) {
            i += 2;
            // One separator may be written as two: JSON's escaped backslash.
            while (i < printed.size() && !ends_a_path(printed[i])) {
                if (is_separator(printed[i])) {
                    text += '/';
                    i += (printed[i] == '\\' && i + 1 < printed.size() && printed[i + 1] == '\\')
                             ? 2
                             : 1;
                } else {
                    text += printed[i++];
                }
            }
            continue;
        }
        // Only a CR directly before LF is dropped; a lone one stays.
        if (printed[i] == '\r' && i + 1 < printed.size() && printed[i + 1] == '\n') {
            ++i;
            continue;
        }
        text += printed[i++];
    }
    return text;
}

}  // namespace tool_tests
