// A module loaded for a command as the simulator loads it (mapped, its load
// entry and module_init run), with its records and one of its gauges.
#pragma once

#include <string>

#include "core/result.h"
#include "image/pe_image.h"
#include "records/gauge_records.h"

namespace panelhost {

struct GaugeModule {
    host::LoadedModule module;
    host::ModuleRecords records;
};

// Every error names the file.
host::Result<GaugeModule> load_gauge_module(const std::string& path);

// The gauge of that name; an unknown name is an error that names the
// nearest gauge of the module.
host::Result<const host::GaugeHeaderRecord*> find_gauge(const GaugeModule& loaded,
                                                        const std::string& name);

}  // namespace panelhost
