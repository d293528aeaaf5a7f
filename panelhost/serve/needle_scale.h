// What a needle shows for a simulator value, found by running the
// needle's own source callback: its reading, the direction it turns to, and
// the range of simulator values that carries it across its whole scale.
#pragma once

#include "core/result.h"
#include "live_panel.h"
#include "records/gauge_records.h"

namespace panelhost::serve {

// The needle at `value`; low and high are found by searching the callback
// for where the reading reaches the ends of the calibration table.
host::Result<NeedleView> describe_needle(const host::ElementRecord& needle, double value);

// The same needle at another value, keeping the range already found.
host::Result<NeedleView> move_needle(const host::ElementRecord& needle, NeedleView view,
                                     double value);

}  // namespace panelhost::serve
