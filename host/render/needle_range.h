// The simulator values that carry a needle across its whole scale, found by
// running the needle's own source_callback, and the units of its value and
// of its reading: what a slider that moves the needle needs to know.
#pragma once

#include <string>

#include "core/result.h"
#include "records/gauge_records.h"
#include "runtime/gauge_driver.h"

namespace host::render {

struct NeedleRange {
    double low = 0, high = 0;  // the simulator values from 0 to the far end of the scale
    double reading_low = 0, reading_high = 0;  // the calibration table's ends
    std::string value_unit;    // the token's: "knots"
    std::string reading_unit;  // the dial's: "mph"; empty when not known
};

// Runs the callback through the gauge's driver: at 0, far beyond the scale,
// and by search for the value at which it reaches the end it climbs (or
// falls) toward.
Result<NeedleRange> needle_range(const GaugeDriver& gauge, const ElementRecord& needle);

}  // namespace host::render
