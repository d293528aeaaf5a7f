// Finding a gauge of a module by the name a panel line or a command gives,
// the way the simulator matches a gauge entry: the exact gauge_name, case
// and all. The error names the file and, when the name looks like a typo,
// the nearest gauge name (of every gauge of the module, those whose records
// cannot be followed too), otherwise the names the module holds:
//
//     dist/Sarvek_Instr.gau: no gauge named "GPS_Togle"; did you mean "GPS_Toggle"?
//     dist/Tavelin_Oil.gau: no gauge named "Airspeed"; the module holds Tavelin_Oil.gau
#pragma once

#include <string>
#include <string_view>

#include "core/result.h"
#include "records/gauge_records.h"

namespace host {

// `file` is the module's file as errors name it. A gauge of that name whose
// records cannot be followed (read_readable_records) is found as its error.
Result<const GaugeHeaderRecord*> find_gauge(const ModuleRecords& records, const std::string& file,
                                            std::string_view name);

}  // namespace host
