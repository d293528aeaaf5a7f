// The simulator value at which a needle shows a reading, found by running
// the needle's own source_callback: the conversion is the module's, so it
// is asked rather than written down a second time. The search assumes that
// the callback climbs or falls steadily between 0 and the value sought, as
// a scale does.
#pragma once

#include <cstdint>
#include <vector>

#include "core/result.h"
#include "image/pe_image.h"
#include "records/gauge_records.h"
#include "runtime/gauge_driver.h"

namespace host::render {

// A value v with source_callback(v) = reading, to within the precision of
// doubles, the callback run through the gauge's driver; the smallest in size
// of such values where the callback clamps. Fails, with the readings the
// needle can show, when none gives it.
Result<double> value_for_reading(const GaugeDriver& gauge, const ElementRecord& needle,
                                 double reading);

// The same for the first needle of the gauge that reads `token`; the error
// names the tokens its needles read when none reads that one.
Result<double> value_for_reading(const LoadedModule& module, const GaugeHeaderRecord& header,
                                 uint32_t token, double reading);

// The gauge's needles, in element-tree order.
std::vector<const ElementRecord*> gauge_needles(const GaugeHeaderRecord& header);

}  // namespace host::render
