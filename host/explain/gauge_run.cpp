/*
 * Runs a gauge's set-ups and clicks with recorded services in place of the host's and stores,
 * phase by phase, the calls sent and the face and tooltip that stand afterwards. The gauge is
 * checked first; then the module is snapshotted, the recorder's table goes in, the as-built facts
 * are noted, and only then does gauge code run. A phase in which that code fails ends the run
 * early, with what was gathered so far.
 */
#include "explain/gauge_run.h"

#include "explain/module_snapshot.h"
#include "records/unread_parts.h"
#include "runtime/gauge_driver.h"
#include "runtime/service_scope.h"
#include "vocabulary/help_ids.h"

namespace host::explain {
namespace {

class Runner {
  public:
    Runner(GaugeRun& run, const GaugeDriver& gauge) : run_(run), gauge_(gauge) {}

    // Keeps what one phase did; false when the gauge's code failed and the
    // run must stop.
    bool keep(std::vector<Phase>& phases, GaugePhase done) {
        // Stored before the failure is looked at, so the phase that went wrong keeps its calls
        // too.
        Phase& phase = phases.emplace_back();
        phase.calls = std::move(done.calls);
        phase.sent_by_host = done.sent_by_host;
        phase.over_budget = std::move(done.over_budget);
        phase.face = gauge_.face().value_or(0);
        phase.tooltip = gauge_.tooltip().value_or(vocabulary::kNoHelpId);
        if (!done.failure) return true;
        run_.fault = done.failure->message;
        run_.timed_out =
            done.failure->stop && done.failure->stop->kind == CallStop::Kind::timed_out;
        return false;
    }

  private:
    GaugeRun& run_;
    const GaugeDriver& gauge_;
};

}  // namespace

Result<GaugeRun> run_gauge(const LoadedModule& module, const GaugeHeaderRecord& header,
                           std::optional<std::string> parameters, int clicks,
                           const RunLimits& limits) {
    const std::string gauge = "gauge " + header.gauge_name;
    if (!header.is_layout_800())
        return Error::in(module.file(), gauge + " has a layout-" +
                                            std::to_string(header.header_version) +
                                            " header; only layout-800 gauges read parameters");
    auto driver = GaugeDriver::create(module, header, parameters);
    if (!driver) return driver.error();
    if (Status face = driver->require_face(); !face) return face.error();
    auto recorder = CallRecorder::create(&module, limits.call_budget, call_words);
    if (!recorder) return recorder.error().within(module.file(), "");

    // Declared before `services` so that it is destroyed after it: the service scope is left
    // first, and the image bytes go back last.
    RestoreOnExit restore(module);
    auto services = ServiceScope::enter(module, (*recorder)->table_address());
    if (!services) return services.error();

    GaugeRun run;
    run.gauge = header.gauge_name;
    run.parameters = std::move(parameters);
    run.has_service_callback = header.service_callback != 0;
    run.has_mouse_rects = driver->mouse_rects().has_value();
    if (driver->mouse_rects()) run.unknown_area = unknown_rect_entry(*driver->mouse_rects());
    const MouseRectRecord* child = driver->child_rect();
    run.has_click_fn = child && child->click_fn != 0;
    // A function wins over an event: with click_fn 0 and event_id 65734 the fixed event is 65734,
    // but with both set it stays empty.
    if (child && child->click_fn == 0 && child->event_id != 0) run.fixed_event = child->event_id;
    // Read before the first set-up, which may write another face into the record; require_face has
    // already established that there is one to read.
    run.face_as_built = *driver->face();
    run.tooltip_as_built = driver->tooltip().value_or(vocabulary::kNoHelpId);

    Runner runner(run, *driver);
    for (int i = 0; i < limits.setups; ++i)
        if (!runner.keep(run.setups, driver->set_up(**recorder))) return run;
    for (int i = 0; i < clicks; ++i) {
        GaugePhase nothing;
        // With no child rectangle the click is still kept, as an empty phase. An error from
        // click() itself fails the whole call, whereas a fault in gauge code becomes run.fault and
        // the partial run is returned.
        auto click = child ? driver->click(**recorder, *child) : Result<GaugePhase>(nothing);
        if (!click) return click.error();
        if (!runner.keep(run.clicks, std::move(click).value())) return run;
    }
    return run;
}

}  // namespace host::explain
