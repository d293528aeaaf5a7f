// A gauge name of a panel's gauge line checked against the names a module
// holds, matched as the simulator matches XML gauges' file names: without
// regard to ASCII case, the exact spelling first. On a miss, the name
// probably meant. An empty name matches none and has no nearest name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace host::panel {

struct GaugeNameCheck {
    std::optional<std::string> found;    // the name as the module holds it
    std::optional<std::string> nearest;  // on a miss: the likely meant name, if one is close
    bool nearest_is_clear = false;       // no other name is as near: it can replace the name
};

GaugeNameCheck check_gauge_name(const std::vector<std::string>& gauges, std::string_view gauge);

// What a gauge line and a command both say of an XML gauge name that the
// module at `where` does not hold: "DLA.cab: no XML gauge named "KY_19";
// did you mean "KY_197"?".
Error xml_gauge_not_found(const std::string& where, std::string_view gauge,
                          const GaugeNameCheck& check);
// The XML gauge of the module at `where` that a gauge line or a command
// names, as the module holds it; or that error.
Result<std::string> find_xml_gauge(const std::string& where, const std::vector<std::string>& gauges,
                                   std::string_view gauge);

}  // namespace host::panel
