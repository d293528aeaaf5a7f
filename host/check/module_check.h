// Checks a loaded gauge module against every rule of check/rules.h and
// returns what it breaks, in the order the host would meet it: the
// library's frame (exports, imports, version resource), then the records
// from Linkage on, gauge by gauge, then the bitmaps.
//
// Most rules read bytes only. The MouseRect list of a layout-610 gauge
// exists for the host only once the gauge is installed, so that gauge's
// install routine is run once under a recording host (and its effects on
// the module undone).
#pragma once

#include <vector>

#include "check/violation.h"
#include "image/pe_image.h"

namespace host {

std::vector<Violation> check_module(const LoadedModule& module);

}  // namespace host
