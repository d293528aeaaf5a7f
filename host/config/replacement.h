// What an edit does to a file: the bytes it replaces and the text that
// takes their place.
#pragma once

#include <string>

#include "config/panel_document.h"

namespace host::panel {

// In the file's encoding; an insertion replaces no byte.
struct Replacement {
    ByteSpan span;
    std::string text;
    bool operator==(const Replacement&) const = default;
};

}  // namespace host::panel
