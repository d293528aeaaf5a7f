// Pieces of a panel configuration with the place where each one starts,
// so that a finding about any of them can point a caret at it.
#pragma once

#include <cstdint>
#include <string>

namespace host::panel {

// Line and column from 1; columns count characters, a tab as one.
struct SourcePos {
    int line = 0;
    int column = 0;
    bool operator==(const SourcePos&) const = default;
};

// Text as written.
struct TextAt {
    std::string text;
    SourcePos at;
};

// A whole number as written: "-12" reads -12.
struct IntAt {
    int32_t value = 0;
    std::string text;
    SourcePos at;
};

// A decimal number as written: "0.25".
struct DecimalAt {
    double value = 0;
    std::string text;
    SourcePos at;
};

}  // namespace host::panel
