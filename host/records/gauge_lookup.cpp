/*
 * Searches the readable gauges first, gathering their names on the way, then the unreadable ones,
 * and words a not-found message only when neither holds the name.
 */
#include "records/gauge_lookup.h"

#include <vector>

#include "core/nearest_name.h"

namespace host {

// The result points into records.gauges, so it holds only while `records` lives and that vector is
// unchanged. Of two gauges with one name, the first wins.
Result<const GaugeHeaderRecord*> find_gauge(const ModuleRecords& records, const std::string& file,
                                            std::string_view name) {
    std::vector<std::string_view> names;
    for (const GaugeHeaderRecord& header : records.gauges) {
        if (header.gauge_name == name) return &header;
        names.push_back(header.gauge_name);
    }
    // These names stay out of `names`, so they are not offered as suggestions.
    for (const UnreadableGauge& gauge : records.unreadable) {
        if (gauge.name == name)
            return gauge.error.within(
                file, "the records of gauge \"" + gauge.name + "\" cannot be followed");
    }
    std::string message = "no gauge named \"" + std::string(name) + "\"";
    if (auto nearest = nearest_name(name, names)) {
        message += "; did you mean \"" + std::string(*nearest) + "\"?";
    } else if (names.empty()) {
        message += "; the module holds no gauge";
    } else {
        message += "; the module holds";
        for (size_t i = 0; i < names.size(); ++i)
            message += (i ? ", " : " ") + std::string(names[i]);
    }
    return Error::in(file, message);
}

}  // namespace host
