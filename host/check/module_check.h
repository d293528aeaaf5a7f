// Checks a loaded gauge module against the rules of check/rules.h and
// returns what it breaks, in the order the host would meet it: the
// library's frame (exports, imports, version resource), then the records
// from Linkage on, gauge by gauge, then the bitmaps. Every module is held
// to what a host relies on; our own modules' conventions are applied only
// when asked for.
//
// Most rules read bytes only. The MouseRect list of a layout-610 gauge
// exists for the host only once the gauge is installed, so that gauge's
// install routine is run once under a recording host (and its effects on
// the module undone). A module mapped for reading only (one that imports
// libraries) is checked from its records alone: the rules that need its
// code run are skipped, and so is no-imports, its imports being why. What
// is skipped, and why, is said with the result.
#pragma once

#include <optional>
#include <vector>

#include "check/violation.h"
#include "image/pe_image.h"
#include "records/gauge_records.h"

namespace host {

struct ModuleCheck {
    std::vector<Violation> violations;
    std::vector<SkippedRules> skipped;
    // The gauges Linkage lists, readable or not; none when Linkage cannot
    // be read.
    std::optional<size_t> gauges;
};

struct CheckOptions {
    // Also the conventions our own modules keep (rule::RuleSet::own).
    bool own_conventions = false;
};

ModuleCheck check_module(const LoadedModule& module, CheckOptions options = {});

// A gauge whose records cannot be followed, as a violation of `readable`
// that names the record and field that lead astray.
Violation unreadable_violation(const LoadedModule& module, const UnreadableGauge& gauge);

}  // namespace host
