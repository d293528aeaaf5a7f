/*
 * Looks a gauge name up in a module's list and words the error for a miss. The lookup and the
 * message are separate steps, which find_xml_gauge joins.
 */
#include "panel/gauge_name_check.h"

#include "core/ascii_case.h"
#include "core/nearest_name.h"

namespace host::panel {

GaugeNameCheck check_gauge_name(const std::vector<std::string>& gauges, std::string_view gauge) {
    GaugeNameCheck check;
    for (const std::string& name : gauges) {
        // An exact match replaces a looser one found earlier: with "ky_197" before "KY_197",
        // asking for "KY_197" returns the second. Without an exact match the first looser one
        // stays.
        if (name == gauge) return {name, std::nullopt};
        if (!check.found && equal_ignoring_case(name, gauge)) check.found = name;
    }
    if (check.found || gauge.empty()) return check;
    // The candidates only view the strings in gauges, so the nearest name is copied out.
    const std::vector<std::string_view> candidates(gauges.begin(), gauges.end());
    if (auto nearest = nearest_name(gauge, candidates)) check.nearest = std::string(*nearest);
    check.nearest_is_clear = check.nearest && clearly_nearest_name(gauge, candidates).has_value();
    return check;
}

Error xml_gauge_not_found(const std::string& where, std::string_view gauge,
                          const GaugeNameCheck& check) {
    std::string message = "no XML gauge named \"" + std::string(gauge) + "\"";
    if (check.nearest) message += "; did you mean \"" + *check.nearest + "\"?";
    return Error::in(where, message);
}

Result<std::string> find_xml_gauge(const std::string& where, const std::vector<std::string>& gauges,
                                   std::string_view gauge) {
    const GaugeNameCheck check = check_gauge_name(gauges, gauge);
    if (check.found) return *check.found;
    return xml_gauge_not_found(where, gauge, check);
}

}  // namespace host::panel
