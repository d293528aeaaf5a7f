// The parameter strings that the benchmark clicks with: four kinds, each
// made at any length, dense with commands or with one command at the end.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

struct ClickStringKind {
    const char* name;
    const char* unit;  // repeated, and cut at the length
    const char* tail;  // written over the last bytes, if any
    // Dense with commands: the literal reference rescans the string for the
    // markers at every command, so it grows with the square of the length.
    bool dense;
};

inline const ClickStringKind kClickStringKinds[] = {
    {"o1c2t3 repeated", "o1c2t3", "", true},
    {"window names repeated", "oRADIO_STACK_PANELcCOMPASS_PANELtGPS_PANEL", "", true},
    {"one letter, t, repeated", "t", "", true},
    {"t75 after free text", "FREE TEXT 42, ", "t75", false},
};

inline const size_t kClickStringLengths[] = {16, 64, 256, 1024};

inline std::string click_string(const ClickStringKind& kind, size_t length) {
    std::string text;
    while (text.size() < length) text += kind.unit;
    text.resize(length);
    const std::string tail = kind.tail;
    text.replace(length - tail.size(), tail.size(), tail);
    return text;
}

}  // namespace bench
