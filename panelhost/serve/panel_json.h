// The live panel as the page reads it: the panel report (the same document
// as `panelhost panel --json`) and the session's state, as the JSON of
// panelhost serve's API (described in panelhost/README.md, "panelhost
// serve").
#pragma once

#include <nlohmann/json.hpp>

#include "panel/panel_report.h"
#include "panel/panel_session.h"

namespace panelhost::serve {

// What changes as the panel is used: which windows are open (one entry per
// window of the report, false for windows never loaded), each gauge's
// state and needles.
nlohmann::json session_state_json(const host::panel::PanelSession& session,
                                  const host::panel::PanelReport& report);

// The overlay of each window of the report at its size on the screen, laid
// out as the pictures' are (overlay_layout.h): {labels: [{x, y, width,
// height, text, colour, number}], key: [{text, colour}]}, null for a window
// not on the screen.
nlohmann::json overlay_json(const host::panel::PanelSession& session,
                            const host::panel::PanelReport& report);

// What the overlay's colours mean: [{name, mark: "outline" | "label" |
// "number", colour, width, dashed, meaning}], name such as "click-area".
nlohmann::json overlay_legend_json();

nlohmann::json log_json(const host::panel::LogEntry& entry);
nlohmann::json needle_json(const host::render::NeedlePose& needle);

}  // namespace panelhost::serve
