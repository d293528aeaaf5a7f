// A gauge name of a panel's gauge line checked against the names a module
// holds, matched as the simulator matches XML gauges' file names: without
// regard to ASCII case, the exact spelling first. On a miss, the name
// probably meant. An empty name matches none and has no nearest name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::panel {

struct GaugeNameCheck {
    std::optional<std::string> found;    // the name as the module holds it
    std::optional<std::string> nearest;  // on a miss: the likely meant name, if one is close
    bool nearest_is_clear = false;       // no other name is as near: it can replace the name
};

GaugeNameCheck check_gauge_name(const std::vector<std::string>& gauges, std::string_view gauge);

}  // namespace host::panel
