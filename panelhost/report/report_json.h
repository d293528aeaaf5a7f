// The panel report as JSON, one schema for `panelhost panel --json` and the
// live page's /api/panel (documented in panelhost/README.md, "panel
// --json"). Everything the text report says is in it.
#pragma once

#include <nlohmann/json.hpp>

#include "panel/panel_report.h"

namespace panelhost::report {

nlohmann::json report_json(const host::panel::PanelReport& report);

nlohmann::json finding_json(const host::panel::ReportFinding& finding);

}  // namespace panelhost::report
