// The gauge modules a panel names, each loaded once as the renderer loads
// it (entry point, module_init, records, bitmaps decoded once), then given a
// service table of the panel's own, so that every call its code makes
// reaches the panel. A module is found as the simulator finds it:
// Module.gau in the panel folder first, then in the gauges folder.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/result.h"
#include "explain/explanation.h"
#include "image/pe_image.h"
#include "panel_services.h"
#include "records/gauge_records.h"
#include "render/gauge_module.h"
#include "runtime/service_table.h"

namespace panelhost::serve {

struct GaugeModule {
    std::string path;
    std::unique_ptr<host::render::GaugeModule> drawn;
    const host::LoadedModule* image = nullptr;  // drawn's
    const host::ModuleRecords* records = nullptr;
    std::unique_ptr<PanelServices> services;
    std::optional<host::ServiceTable> table;
    // What the module's parameter language makes of a line's string.
    std::unique_ptr<host::explain::Explainer> explainer;

    // The gauge of that name; the only one for a module named bare.
    const host::GaugeHeaderRecord* find_gauge(const std::string& name) const;
};

class GaugeModules {
  public:
    GaugeModules(std::string panel_folder, std::optional<std::string> gauges_folder)
        : panel_folder_(std::move(panel_folder)), gauges_folder_(std::move(gauges_folder)) {}

    // Where Module.gau is found, or empty when in neither folder.
    std::optional<std::string> locate(const std::string& module) const;
    // The module, loaded on first use; the error says which file failed and why.
    host::Result<GaugeModule*> get(const std::string& module);

  private:
    std::string panel_folder_;
    std::optional<std::string> gauges_folder_;
    std::map<std::string, std::unique_ptr<GaugeModule>> loaded_;  // by path
};

}  // namespace panelhost::serve
