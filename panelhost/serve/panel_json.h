// The live panel as the page reads it: the JSON documents of panelhost
// serve's API (described in panelhost/README.md, "panelhost serve").
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "live_panel.h"

namespace panelhost::serve {

// Everything the page draws: windows in stacking order, gauges, needles,
// mouse rectangles, findings and the event log.
nlohmann::json panel_json(const LivePanel& panel, uint64_t generation,
                          const std::optional<std::string>& load_error);
// What changes as the panel is used: which windows show, and the log
// entries after `after`.
nlohmann::json state_json(const LivePanel& panel, uint64_t generation, uint64_t after,
                          const std::optional<std::string>& load_error);
nlohmann::json log_json(const LogEntry& entry);
nlohmann::json needle_json(const NeedleView& needle);

}  // namespace panelhost::serve
