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
#include <string_view>
#include <vector>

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

// A folder or cabinet of XML gauges (`kind` "xml-folder" or "cabinet"),
// which holds no records: the gauges it holds, by name.
Json describe_xml_module(const std::string& file, std::string_view kind,
                         const std::vector<std::string>& gauges);

}  // namespace panelhost
