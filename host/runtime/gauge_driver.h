// One gauge driven as the simulator drives it, whichever its layout: set
// up as the simulator creates it (a layout-800 gauge's service code 2, with
// its instance's parameter string; a layout-610 gauge's query, install and
// initialize), clicked on a rectangle of its MouseRect list, its needles
// read; and what the host then reads of it (the face, the tooltip, the
// mouse rectangles) answered from its records as they stand.
//
// Everything in the host that runs a gauge's code goes through a
// GaugeDriver, so that a gauge gets one answer everywhere: what it lacks (a
// MouseRect list, an element) is an empty answer, never a failure; a call
// into its code that does not return is a failure whose error says so once,
// "GPS_Toggle: the gauge's code faulted (SIGSEGV at 0x10001234, address
// 0x0)" (addresses as in the file), and keeps the stop (Error::stop) for
// those who act on it; a phase that a host service ended (the call budget)
// is no failure: what the gauge sent before stands.
//
//     auto gauge = host::GaugeDriver::create(module, header, "tGPS_PANEL");
//     host::GaugePhase set_up = gauge->set_up(recorder);   // recorder serves the module
//     if (set_up.failure) report(set_up.failure->text());
//     gauge->face();          // the bitmap the host loads now; none without an element
//     gauge->tooltip();       // layout 800: the first MouseRect's help_id; none without a list
//     if (const host::MouseRectRecord* child = gauge->child_rect())
//         auto click = gauge->click(recorder, *child);
//
// The driver runs module code with whatever services the module has: the
// caller owns the CallRecorder that serves it (written into its
// ImportTable, or entered with a ServiceScope) and hands it to each phase,
// which starts and takes the recorder's calls.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/result.h"
#include "image/pe_image.h"
#include "records/gauge_records.h"
#include "runtime/call_recorder.h"
#include "runtime/classic_driver.h"
#include "runtime/module_call.h"
#include "runtime/serviced_driver.h"

namespace host {

// What one phase of a gauge's code did: a set-up or a click.
struct GaugePhase {
    std::vector<HostCall> calls;  // what the host was asked, in order, up to where it ended
    // The host sent the calls itself: a click on a rectangle that names an
    // event and no click function.
    bool sent_by_host = false;
    // A host service ended the phase: the call budget's "more than 100000
    // × ...; a click would take seconds". What was sent before stands, and
    // the gauge goes on.
    std::optional<std::string> over_budget;
    // The gauge's code failed (it faulted, ran past the time limit, or
    // could not be called as the host calls it); `stop` in the error says
    // why it did not return, when it did not. The phase ends there.
    std::optional<Error> failure;
};

class GaugeDriver {
  public:
    // Runs nothing. Fails for a gauge whose code the host does not run: of
    // a module loaded for reading only, or of a layout it does not know.
    // `header` must outlive the driver; `parameters` is read only by a
    // layout-800 gauge (none leaves its `parameters` null).
    static Result<GaugeDriver> create(const LoadedModule& module, const GaugeHeaderRecord& header,
                                      std::optional<std::string> parameters = std::nullopt,
                                      StackSkew skew = kDefaultSkew);

    const LoadedModule& module() const { return *module_; }
    const GaugeHeaderRecord& header() const { return *header_; }
    bool classic() const { return std::holds_alternative<ClassicGauge>(code_); }

    // The set-up, with `host` serving the module. A layout-610 gauge's
    // rectangles are the list its install routine handed to the host.
    GaugePhase set_up(CallRecorder& host);
    // A click on `rect` (of mouse_rects()) with its click flags: its
    // click_fn run, or the event it names sent by the host, or nothing.
    // Fails, running nothing, for a click function the host does not run (a
    // layout-610 gauge's).
    Result<GaugePhase> click(CallRecorder& host, const MouseRectRecord& rect);
    // The reading a needle of the gauge's element tree returns for the
    // simulator value, from its source_callback.
    Result<double> reading(const ElementRecord& needle, double value) const;

    // The first element's resource_id as it stands now: the bitmap the host
    // loads. None when the gauge has no element.
    std::optional<uint32_t> face() const;
    // Fails when there is no face: "GPS_Toggle: the gauge has no element to
    // draw", said so for every caller that needs one.
    Status require_face() const;
    // A layout-800 gauge's tooltip as it stands now: its first MouseRect's
    // help_id (0 for none). None when it has no MouseRect list, and for a
    // layout-610 gauge, whose rectangles carry their own.
    std::optional<uint32_t> tooltip() const;
    // The MouseRect list as the host has received it, its end entry
    // included: a layout-800 header's own; a layout-610 gauge's once its
    // set-up handed one over. None when there is none (a null mouse_rects).
    const std::optional<std::vector<MouseRectRecord>>& mouse_rects() const { return rects_; }
    // The first child rectangle of that list, the one a default click acts
    // on; null when there is none.
    const MouseRectRecord* child_rect() const;

    // The instance's own bytes (a layout-800 header copy and its click
    // context), to try a click and put them back; empty for layout 610.
    std::vector<uint8_t> own_bytes() const;
    void put_own_bytes(std::span<const uint8_t> bytes);

  private:
    using Code = std::variant<GaugeInstance, ClassicGauge>;
    GaugeDriver(const LoadedModule& module, const GaugeHeaderRecord& header, Code code,
                StackSkew skew);
    // A failure of the gauge's code, worded once for every caller.
    Error code_failure(const Error& error) const;
    // Ends a phase whose last call returned `status`.
    void finish(GaugePhase& phase, CallRecorder& host, const Status& status) const;

    const LoadedModule* module_;
    const GaugeHeaderRecord* header_;
    Code code_;
    StackSkew skew_;
    std::optional<std::vector<MouseRectRecord>> rects_;
};

}  // namespace host
