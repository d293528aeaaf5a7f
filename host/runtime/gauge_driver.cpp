/*
 * Runs a gauge through one interface whatever its layout: the code is held as either a
 * GaugeInstance or a ClassicGauge, and methods branch where the two differ. create picks the
 * alternative; set_up and click run module code and pass the status to finish, which takes the
 * recorded calls and sorts the ending into success, over_budget or failure. The MouseRect list is
 * copied from the header for layout 800 but found among the recorded set-up calls for layout 610,
 * so child_rect finds nothing there until set_up has run. face and tooltip read the records'
 * memory at each call, so they follow changes made since loading.
 */
#include "runtime/gauge_driver.h"

#include <utility>

#include "core/address.h"
#include "records/record_layout.h"
#include "runtime/call_stop_words.h"
#include "runtime/needle_driver.h"

namespace host {
namespace {

// A layout-610 gauge's set-up, in the order the simulator calls them.
constexpr layout::ClassicRoutine kClassicSetUp[] = {layout::ClassicRoutine::query,
                                                    layout::ClassicRoutine::install,
                                                    layout::ClassicRoutine::initialize};

// A call a host service ended on purpose (the call budget), as opposed to
// code that went wrong.
bool ended_by_host(const Error& error) {
    // A fault or a timeout also carries a stop, but of another kind, so both count as failures, as
    // does an error with no stop at all.
    return error.stop && error.stop->kind == CallStop::Kind::stopped;
}

}  // namespace

Result<GaugeDriver> GaugeDriver::create(const LoadedModule& module, const GaugeHeaderRecord& header,
                                        std::optional<std::string> parameters, StackSkew skew) {
    if (Status runnable = module.require_runnable(); !runnable) return runnable.error();
    if (header.is_layout_610())
        return GaugeDriver(module, header, ClassicGauge(header, skew), skew);
    if (!header.is_layout_800())
        return Error::in(module.file(), header.gauge_name + ": header_version " +
                                            std::to_string(header.header_version) +
                                            " is no layout this host runs");
    auto instance = GaugeInstance::create(header, std::move(parameters), skew);
    if (!instance) return instance.error().within(module.file(), "");
    GaugeDriver driver(module, header, std::move(instance).value(), skew);
    // A layout-800 header names its list; a null mouse_rects reads as none.
    if (!header.mouse_rects.empty()) driver.rects_ = header.mouse_rects;
    return driver;
}

// Both module and header are kept as pointers, so the module must outlive the driver just as the
// header must.
GaugeDriver::GaugeDriver(const LoadedModule& module, const GaugeHeaderRecord& header, Code code,
                         StackSkew skew)
    : module_(&module), header_(&header), code_(std::move(code)), skew_(skew) {}

Error GaugeDriver::code_failure(const Error& error) const {
    if (!error.stop) return error.within(module_->file(), header_->gauge_name);
    // Worded from the stop alone, so the inner error's text is dropped; the stop itself is then
    // copied across, because ended_by_host and outside callers test it.
    Error failure = Error::in(module_->file(), header_->gauge_name + ": the gauge's code " +
                                                   stop_words(*module_, *error.stop));
    failure.stop = error.stop;
    return failure;
}

void GaugeDriver::finish(GaugePhase& phase, CallRecorder& host, const Status& status) const {
    // Taken before the status is looked at, so calls made ahead of a fault or a budget stop are
    // kept.
    phase.calls = host.take();
    if (status) return;
    if (ended_by_host(status.error()))
        phase.over_budget = status.error().stop->reason;
    else
        phase.failure = code_failure(status.error());
}

GaugePhase GaugeDriver::set_up(CallRecorder& host) {
    GaugePhase phase;
    host.start("set-up");
    if (auto* instance = std::get_if<GaugeInstance>(&code_)) {
        finish(phase, host, instance->set_up());
        return phase;
    }
    ClassicGauge& classic = std::get<ClassicGauge>(code_);
    Status status;
    for (layout::ClassicRoutine routine : kClassicSetUp) {
        auto result = classic.call(routine, 0);
        if (result) continue;
        // A routine the budget ended did what it sent; the next one is
        // still called, as the simulator would.
        if (ended_by_host(result.error())) {
            // The first budget stop is the one kept, but a real failure later replaces it: if
            // query runs over budget and install then faults, the phase reports a failure, not
            // over_budget, and initialize is not called.
            if (status) status = result.error();
            continue;
        }
        status = result.error();
        break;
    }
    finish(phase, host, status);
    // A phase that ended over budget goes on to the scan, since install may have handed over its
    // list before it was stopped.
    if (phase.failure) return phase;
    for (const HostCall& call : phase.calls) {
        if (call.slot != ServiceSlot::install_mouse_rects || call.arguments.empty()) continue;
        auto rects = read_mouse_rects(module_->range(), call.arguments[0]);
        if (!rects) {
            phase.failure = rects.error().within(module_->file(), "");
            return phase;
        }
        // With several install_mouse_rects calls the last list wins; with none, rects_ keeps what
        // it had.
        rects_ = std::move(rects).value();
    }
    return phase;
}

Result<GaugePhase> GaugeDriver::click(CallRecorder& host, const MouseRectRecord& rect) {
    GaugePhase phase;
    if (rect.click_fn == 0) {
        // With neither a click function nor an event the phase comes back empty. The recorder is
        // not touched on this path.
        if (rect.event_id != 0) {
            phase.sent_by_host = true;
            phase.calls.push_back({ServiceSlot::send_event, {rect.event_id, 0}, 1});
        }
        return phase;
    }
    auto* instance = std::get_if<GaugeInstance>(&code_);
    if (!instance)
        return Error::in(module_->file(), header_->gauge_name +
                                              ": the click functions of layout-610 gauges are "
                                              "not run");
    host.start("click");
    auto clicked = instance->click_rect(rect, rect.click_flags);
    finish(phase, host, clicked ? Status() : Status(clicked.error()));
    return phase;
}

Result<double> GaugeDriver::reading(const ElementRecord& needle, double value) const {
    auto reading = read_needle(needle, value, skew_);
    if (!reading) return code_failure(reading.error());
    return reading;
}

std::optional<uint32_t> GaugeDriver::face() const {
    if (header_->elements.empty()) return std::nullopt;
    return read_word(header_->elements.front().address + layout::element::resource_id);
}

Status GaugeDriver::require_face() const {
    // Tests whether there is an element, not the id's value: a resource_id of 0 still counts as a
    // face.
    if (face()) return {};
    return Error::in(module_->file(), header_->gauge_name + ": the gauge has no element to draw");
}

std::optional<uint32_t> GaugeDriver::tooltip() const {
    if (classic() || !rects_) return std::nullopt;
    // front() is valid here because create sets rects_ for layout 800 only from a list that is not
    // empty.
    return read_word(rects_->front().address + layout::mouse_rect::help_id);
}

const MouseRectRecord* GaugeDriver::child_rect() const {
    if (!rects_) return nullptr;
    for (const MouseRectRecord& rect : *rects_)
        if (rect.rect_kind == layout::mouse_rect::kind_child) return &rect;
    return nullptr;
}

std::vector<uint8_t> GaugeDriver::own_bytes() const {
    if (auto* instance = std::get_if<GaugeInstance>(&code_)) return instance->own_bytes();
    return {};
}

void GaugeDriver::put_own_bytes(std::span<const uint8_t> bytes) {
    if (auto* instance = std::get_if<GaugeInstance>(&code_)) instance->put_own_bytes(bytes);
}

}  // namespace host
