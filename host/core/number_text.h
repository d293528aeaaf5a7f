// Numbers in messages, written as a person would: 91, 0.45, 1e+06 ("%g").
#pragma once

#include <cstdio>
#include <string>

namespace host {

inline std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace host
