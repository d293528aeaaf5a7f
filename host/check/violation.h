// A broken rule of a gauge module: which file, gauge and record, where the
// record lies, which rule and what is wrong. Addresses are the module's own,
// as if it were loaded at its preferred base, so that they read the same on
// every run and match a disassembly; the file offset says where to look in
// the .gau itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Rules the checker did not apply to a gauge or a record, because what they
// ask cannot be known without running module code, or lies in bytes of a
// layout or kind the host does not know. Its place is told as a
// violation's.
struct SkippedRules {
    std::string file;
    std::string gauge;   // empty for the module as a whole
    std::string record;  // empty for the gauge or module as a whole
    std::optional<uint32_t> address;
    std::optional<uint32_t> file_offset;
    std::vector<std::string_view> rules;  // ids of check/rules.h; none when nothing is checked
    std::string reason;

    // "dist/X.gau: Dial: note: not checked: rect-list, rect-nesting: REASON"
    std::string text() const;
};

}  // namespace host
