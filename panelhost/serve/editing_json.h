// What the page needs, beside the report, to edit what it shows: each
// gauge line's parts as written, which are the values its edits expect to
// replace, and each window's units (its size_mm, or its background's
// pixels), in which gauge lines place their gauges.
#pragma once

#include <nlohmann/json.hpp>

#include "config/gauge_entry.h"
#include "panel/panel_report.h"
#include "panel/panel_session.h"

namespace panelhost::serve {

// {module, gauge, x, y, w, h, parameters}: each part as the reader reads
// it (a text), null when the line does not write it.
nlohmann::json gauge_fields_json(const host::panel::GaugeEntry& entry);

// {windows: [{units: {width, height}} or null], by report window;
//  gauges: [{section, key, fields}], by gauge id}.
nlohmann::json editing_json(const host::panel::PanelSession& session,
                            const host::panel::PanelReport& report);

}  // namespace panelhost::serve
