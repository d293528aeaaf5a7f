#include "explain/gauge_run.h"

#include "explain/module_snapshot.h"
#include "records/record_layout.h"
#include "records/unread_parts.h"
#include "runtime/call_stop_words.h"
#include "runtime/module_call.h"
#include "runtime/service_scope.h"
#include "runtime/serviced_driver.h"

namespace host::explain {
namespace {


const MouseRectRecord* child_rect(const GaugeHeaderRecord& header) {
    for (const MouseRectRecord& rect : header.mouse_rects)
        if (rect.rect_kind == layout::mouse_rect::kind_child) return &rect;
    return nullptr;
}

class Runner {
  public:
    Runner(const LoadedModule& module, GaugeRun& run, GaugeInstance& instance,
           CallRecorder& recorder)
        : module_(module), run_(run), instance_(instance), recorder_(recorder) {}

    // Runs one phase of module code; false when the gauge faulted and the
    // run must stop.
    template <class Call>
    bool phase(std::vector<Phase>& phases, std::string_view name, Call call) {
        recorder_.start(name);
        Status status = call();
        Phase& phase = phases.emplace_back();
        phase.calls = recorder_.take();
        phase.face = *instance_.first_resource_id();
        phase.tooltip = *instance_.first_help_id();
        if (status) return true;
        const std::optional<CallStop>& stop = last_call_stop();
        if (stop && stop->kind == CallStop::Kind::stopped) {
            phase.over_budget = stop->reason;
            return true;
        }
        if (stop) {
            run_.fault = run_.gauge + ": the gauge's code " + stop_words(module_, *stop);
            run_.timed_out = stop->kind == CallStop::Kind::timed_out;
        } else {
            run_.fault = run_.gauge + ": " + status.error().message;
        }
        return false;
    }

  private:
    const LoadedModule& module_;
    GaugeRun& run_;
    GaugeInstance& instance_;
    CallRecorder& recorder_;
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
    if (header.elements.empty()) return Error::in(module.file(), gauge + " has no element");
    if (header.mouse_rects.empty()) return Error::in(module.file(), gauge + " has no MouseRect");

    auto recorder = CallRecorder::create(&module, limits.call_budget, call_words);
    if (!recorder) return recorder.error().within(module.file(), "");
    auto instance = GaugeInstance::create(header, parameters);
    if (!instance) return instance.error().within(module.file(), "");

    RestoreOnExit restore(module);
    auto services = ServiceScope::enter(module, (*recorder)->table_address());
    if (!services) return services.error();

    GaugeRun run;
    run.gauge = header.gauge_name;
    run.parameters = std::move(parameters);
    run.has_service_callback = header.service_callback != 0;
    run.unknown_area = unknown_rect_entry(header.mouse_rects);
    const MouseRectRecord* child = child_rect(header);
    run.has_click_fn = child && child->click_fn != 0;
    if (child && child->click_fn == 0 && child->event_id != 0) run.fixed_event = child->event_id;
    run.face_as_built = *instance->first_resource_id();
    run.tooltip_as_built = *instance->first_help_id();

    Runner runner(module, run, *instance, **recorder);
    for (int i = 0; i < limits.setups; ++i) {
        if (!runner.phase(run.setups, "set-up", [&] { return instance->set_up(); }))
            return run;
    }
    for (int i = 0; i < clicks; ++i) {
        if (run.has_click_fn) {
            auto click = [&]() -> Status {
                auto result = instance->click(child->click_flags);
                return result ? Status() : Status(result.error());
            };
            if (!runner.phase(run.clicks, "click", click)) return run;
        } else {
            Phase& phase = run.clicks.emplace_back();
            phase.face = run.face();
            phase.tooltip = run.tooltip();
            if (run.fixed_event) {
                phase.sent_by_host = true;
                phase.calls.push_back({ServiceSlot::send_event, {*run.fixed_event, 0}, 1});
            }
        }
    }
    return run;
}

}  // namespace host::explain
