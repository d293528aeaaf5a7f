#include "records/gauge_lookup.h"

#include <vector>

#include "core/nearest_name.h"

namespace host {

Result<const GaugeHeaderRecord*> find_gauge(const ModuleRecords& records, const std::string& file,
                                            std::string_view name) {
    for (const GaugeHeaderRecord& header : records.gauges)
        if (header.gauge_name == name) return &header;
    for (const UnreadableGauge& gauge : records.unreadable) {
        if (gauge.name == name)
            return gauge.error.within(
                file, "the records of gauge \"" + gauge.name + "\" cannot be followed");
    }
    // Every gauge's name in Linkage order, those whose records cannot be
    // followed too: a misspelt name may mean any of them.
    std::vector<std::string_view> names;
    auto readable = records.gauges.begin();
    for (size_t i = 0; i < records.linkage.gauges.size() || readable != records.gauges.end(); ++i) {
        const UnreadableGauge* unreadable = nullptr;
        for (const UnreadableGauge& gauge : records.unreadable)
            if (gauge.index == i) unreadable = &gauge;
        if (unreadable) {
            if (!unreadable->name.empty()) names.push_back(unreadable->name);
        } else if (readable != records.gauges.end()) {
            names.push_back((readable++)->gauge_name);
        }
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
