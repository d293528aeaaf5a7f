// What kind of gauge a header describes and what it shows by default, as a
// designer picks gauges from a module. The kind is read from the records
// and, where the records cannot tell, found by running the gauge: a
// parameterised button whose click without a parameter string sends events
// besides toggling the main panel window is a seat button. A gauge of a
// module mapped for reading only is summarized from its records alone, and
// what only running would tell is left unknown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "image/pe_image.h"
#include "records/gauge_records.h"
#include "runtime/call_recorder.h"

namespace host {

enum class GaugeKind {
    classic,         // layout 610: seven routines hand each stage to the host
    fixed_event,     // layout 800: the child rectangle names an event the host sends itself
    parameterised,   // layout 800: the child rectangle has a click function
    seat,            // parameterised, and its default click sends events of its own
    click_function,  // layout 800, not run or failing: the child rectangle has a click function
    no_click,        // layout 800: no child rectangle names an event or a click function
    unknown_rect,    // layout 800: a MouseRect entry of a kind the host does not know
    unknown_layout,  // a header_version the host does not know
};

std::string_view kind_name(GaugeKind kind);  // "fixed event"

struct GaugeSummary {
    std::string name;
    uint32_t layout = 0;
    GaugeKind kind = GaugeKind::classic;
    uint32_t bitmap_id = 0;  // the first element's resource_id
    std::optional<int32_t> bitmap_width;
    std::optional<int32_t> bitmap_height;
    bool bitmap_present = false;  // in the module, whether it draws or not
    std::string bitmap_problem;   // why it does not draw, when it does not
    // Every tooltip of the MouseRect list, in order; unknown when the list
    // is: a layout-610 gauge not run, or a layout the host does not know.
    std::optional<std::vector<uint32_t>> help_ids;
    uint32_t nominal_size = 0;
    uint32_t fixed_event = 0;  // fixed_event: the child rectangle's event
    // parameterised and seat: what a click without a parameter string made
    // the module call.
    std::vector<HostCall> default_click;  // runs of identical calls as one
    // click_function: that click's code failed, "GPS_Toggle: the gauge's
    // code faulted (...)"; what it does is not known.
    std::optional<Error> click_failure;
    // Why the module's code is not run ("imports KERNEL32.dll"); empty for
    // a runnable module.
    std::string not_run;
};

// Runs module code of a runnable module (runtime/gauge_driver.h): a
// layout-610 gauge's set-up (for its MouseRect list) and a layout-800
// gauge's click function, whose failure is kept, not returned. Both are
// undone as far as the module's records go. A read-only module's gauge is
// summarized without running anything.
Result<GaugeSummary> summarize_gauge(const LoadedModule& module, const GaugeHeaderRecord& header);

}  // namespace host
