// The MouseRect list of a gauge as the host receives it. A layout-800
// header names its list; a layout-610 gauge hands its list to the host only
// from its install routine, so the gauge is set up once (gauge_driver.h)
// with services of its own and the list that install_mouse_rects received
// is read.
#pragma once

#include <vector>

#include "core/result.h"
#include "image/pe_image.h"
#include "records/gauge_records.h"

namespace host {

// Runs module code for a layout-610 gauge. The module is left as it was:
// its previous service table back in ImportTable and the background's
// image_record empty again, so nothing in it points at services that are
// gone.
Result<std::vector<MouseRectRecord>> installed_mouse_rects(const LoadedModule& module,
                                                           const GaugeHeaderRecord& header);

}  // namespace host
