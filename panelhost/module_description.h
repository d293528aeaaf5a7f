// A module described record by record as the host reads it: every field
// with its byte offset within its record, its value, and where a pointer
// leads; element trees, MouseRect lists with their nesting, calibration
// tables with each point's direction, failure lists, resources, version
// strings and the value names its needles read. Addresses are the module's
// own, at its preferred base. `panelhost inspect --json` prints this
// document as it is; its text output is drawn from it. The schema is in
// panelhost/README.md.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/result.h"
#include "image/pe_image.h"
#include "records/gauge_records.h"

namespace panelhost {

using Json = nlohmann::ordered_json;

// Runs module code of a runnable module (a layout-610 gauge's install
// routine, a layout-800 button's default click) to find what only running
// shows; a read-only module's records are described as they are. Gauges
// whose records cannot be followed are listed under `unreadable`.
// `only_gauge` keeps one gauge's records.
host::Result<Json> describe_module(const host::LoadedModule& module,
                                   const host::ModuleRecords& records,
                                   const host::GaugeHeaderRecord* only_gauge = nullptr);

}  // namespace panelhost
