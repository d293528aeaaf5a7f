// A broken rule of a gauge module: which file, gauge and record, where the
// record lies, which rule and what is wrong. Addresses are the module's own,
// as if it were loaded at its preferred base, so that they read the same on
// every run and match a disassembly; the file offset says where to look in
// the .gau itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace host {

struct Violation {
    std::string file;
    std::string gauge;                    // empty for what belongs to the module as a whole
    std::string record;                   // "MouseRect[1]", "StaticImageElement[0]", "Exports"
    std::optional<uint32_t> address;      // at the module's preferred base
    std::optional<uint32_t> file_offset;  // of the same byte in the file
    std::string rule;                     // an id of check/rules.h
    std::string message;

    // The line a compiler would print:
    // "dist/X.gau: GPS_Toggle: MouseRect[1] @0x10003a40: error: ... [rect-action]"
    std::string text() const;
};

}  // namespace host
