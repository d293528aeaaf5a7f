// What `panelhost list` says of a module, gathered once for its two
// printers (the table and --json): each gauge in Linkage order as the host
// summarizes it (check/gauge_summary.h), or why its records cannot be
// followed, and the module's version.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "check/gauge_summary.h"
#include "check/violation.h"
#include "core/result.h"
#include "image/pe_image.h"
#include "panel/module_search.h"

namespace panelhost {

struct ListedGauge {
    std::optional<host::GaugeSummary> summary;  // none for an XML gauge or one unreadable
    std::string name;                           // for those without a summary
    std::optional<host::Violation> unreadable;
};

struct ModuleListing {
    std::string file;
    host::panel::ModuleKind kind = host::panel::ModuleKind::gau;
    std::optional<std::string> version{};  // the version resource's file version
    std::string not_run{};                 // why no code of it runs; empty when it runs
    std::vector<ListedGauge> gauges{};
};

// Fails, naming the file, when it is no module or cannot be read at all.
host::Result<ModuleListing> list_module(const std::string& path, uint32_t map_at);

}  // namespace panelhost
