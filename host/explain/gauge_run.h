// Runs one instance of a layout-800 gauge the way the simulator would, and
// keeps what happened: the set-ups (service code 2, which the host sends
// before it loads the gauge's bitmap and shows its tooltip; the first of a
// header's set-ups is the one that may close a window at start), the face
// and tooltip the host then reads, and what each click sends.
//
// Everything here comes from running the module's own code under the fault
// guard: a fault ends the run with a message instead of the process, and a
// set-up or click that makes more calls than the budget is ended and says
// so. The module is left as it was found (records, ImportTable), so runs
// can follow each other in any number and order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "explain/host_call.h"
#include "image/pe_image.h"
#include "records/gauge_records.h"

namespace host::explain {

struct RunLimits {
    int setups = 2;  // two, so that what only the first set-up does shows
    uint64_t call_budget = kDefaultCallBudget;  // per set-up and per click
};

// One set-up or one click.
struct Phase {
    std::vector<HostCall> calls;  // what module code sent, in order
    // The host itself sent the calls: a click on a fixed-event gauge, whose
    // rectangle names an event and no function.
    bool sent_by_host = false;
    // The phase was ended by the call budget: "more than 100000 × step
    // decrease (65735); a click would take seconds".
    std::optional<std::string> over_budget;
    // The face and tooltip as they stand after the phase.
    uint32_t face = 0;
    uint32_t tooltip = 0;
};

struct GaugeRun {
    std::string gauge;
    std::optional<std::string> parameters;  // as given; nothing: no string at all
    bool has_service_callback = false;
    bool has_click_fn = false;
    std::optional<uint32_t> fixed_event;  // the child rectangle's event_id, with no click_fn
    // The gauge has a MouseRect list; without one (a null mouse_rects) it
    // has no tooltip and a click reaches nothing.
    bool has_mouse_rects = true;
    // An entry of the MouseRect list of a kind the host does not know: what
    // a click does there is not known (records/unread_parts.h).
    std::optional<std::string> unknown_area;

    uint32_t face_as_built = 0;     // the first element's resource_id before set-up
    uint32_t tooltip_as_built = 0;  // the first MouseRect's help_id before set-up (0: none)
    std::vector<Phase> setups;
    std::vector<Phase> clicks;
    // The gauge's code faulted, "GPS_Toggle: the gauge's code faulted
    // (SIGSEGV at 0x10001234, address 0x0)" (addresses as in the file), or
    // ran past the time limit, "GPS_Toggle: the gauge's code did not return
    // within 5 s of processor time". The run stops there; the phases before
    // it, and the one that went wrong, are kept.
    std::optional<std::string> fault;
    // The fault was the time limit: the code may never return, so nothing
    // more is run to find out what the string means.
    bool timed_out = false;

    // The face and tooltip the host shows: as they stand after the first
    // set-up (as built when there was none).
    uint32_t face() const { return setups.empty() ? face_as_built : setups.front().face; }
    uint32_t tooltip() const { return setups.empty() ? tooltip_as_built : setups.front().tooltip; }
};

// Runs `clicks` clicks after limits.setups set-ups, through the gauge's
// driver (runtime/gauge_driver.h). Fails (without running anything) for a
// gauge the host cannot run: not layout 800, or no element to read the
// face from.
Result<GaugeRun> run_gauge(const LoadedModule& module, const GaugeHeaderRecord& header,
                           std::optional<std::string> parameters, int clicks = 1,
                           const RunLimits& limits = {});

}  // namespace host::explain
