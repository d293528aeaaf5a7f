// The one gauge a command is pointed at (FILE.gau GAUGE): its module opened
// as the simulator loads it, the module's records, and the gauge found in
// them by the name panel.cfg would give.
#pragma once

#include <string>

#include "core/result.h"
#include "image/pe_image.h"
#include "records/gauge_records.h"

namespace panelhost {

struct NamedGauge {
    host::LoadedModule module;
    host::ModuleRecords records;
    size_t index = 0;  // of the gauge in records.gauges

    const host::GaugeHeaderRecord& header() const { return records.gauges[index]; }
};

// Fails, naming the file, when the module does not load, its records cannot
// be read, or it holds no gauge of that name (saying the nearest one).
host::Result<NamedGauge> open_named_gauge(const std::string& file, const std::string& gauge,
                                          host::LoadOptions options = {});

}  // namespace panelhost
