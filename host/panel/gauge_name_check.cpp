#include "panel/gauge_name_check.h"

#include "core/ascii_case.h"
#include "core/nearest_name.h"

namespace host::panel {

GaugeNameCheck check_gauge_name(const std::vector<std::string>& gauges, std::string_view gauge) {
    GaugeNameCheck check;
    for (const std::string& name : gauges) {
        if (name == gauge) return {name, std::nullopt};
        if (!check.found && equal_ignoring_case(name, gauge)) check.found = name;
    }
    if (check.found || gauge.empty()) return check;
    const std::vector<std::string_view> candidates(gauges.begin(), gauges.end());
    if (auto nearest = nearest_name(gauge, candidates)) check.nearest = std::string(*nearest);
    check.nearest_is_clear = check.nearest && clearly_nearest_name(gauge, candidates).has_value();
    return check;
}

}  // namespace host::panel
