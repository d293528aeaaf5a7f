/*
 * Has the config build each finding, then keeps it in order of arrival.
 */
#include "config/finding_collector.h"

#include "config/panel_structures.h"

namespace host::panel {

// The returned reference lasts only until the next add, which may move the vector's elements.
Finding& FindingCollector::add(SourcePos at, Severity severity, std::string_view kind,
                               std::string message) {
    return findings_.emplace_back(
        config_.finding_at(at, severity, std::string(kind), std::move(message)));
}

}  // namespace host::panel
