// Numbers in messages, written as a person would: 91, 0.45, 1e+06 ("%g"),
// and counts of things: "1 gauge", "3 gauges".
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace host {

inline std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// `count` and the noun, which takes an s unless there is one.
inline std::string count_text(std::size_t count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace host
