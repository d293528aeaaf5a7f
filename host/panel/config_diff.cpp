#include "panel/config_diff.h"

#include <dtl/dtl.hpp>
#include <sstream>

namespace host::panel {

// dtl, Debian's diff template library: the shortest edit script of the
// lines and its unified hunks.
std::string unified_diff(const std::string& name, const std::vector<std::string>& before,
                         const std::vector<std::string>& after) {
    if (before == after) return {};
    dtl::Diff<std::string> diff(before, after);
    diff.onHuge();
    diff.compose();
    diff.composeUnifiedHunks();
    std::ostringstream text;
    text << "--- " << name << "\n+++ " << name << "\n";
    diff.printUnifiedFormat(text);
    return text.str();
}

}  // namespace host::panel
