#include "check/gauge_summary.h"

#include "records/module_resources.h"
#include "runtime/installed_mouse_rects.h"
#include "runtime/service_scope.h"
#include "runtime/serviced_driver.h"

namespace host {
namespace {

const MouseRectRecord* first_child(const std::vector<MouseRectRecord>& rects) {
    for (const MouseRectRecord& r : rects)
        if (r.rect_kind == layout::mouse_rect::kind_child) return &r;
    return nullptr;
}

Result<std::vector<HostCall>> default_click(const LoadedModule& module,
                                            const GaugeHeaderRecord& header,
                                            const MouseRectRecord& child) {
    auto recorder = CallRecorder::create(&module);
    if (!recorder) return recorder.error();
    auto services = ServiceScope::enter(module, (*recorder)->table_address());
    if (!services) return services.error();
    auto instance = GaugeInstance::create(header, std::nullopt);
    Result<uint32_t> clicked =
        instance ? instance->click(child.click_flags) : Result<uint32_t>(instance.error());
    if (!clicked) return clicked.error().within(module.file(), "");
    return (*recorder)->take();
}

}  // namespace

std::string_view kind_name(GaugeKind kind) {
    switch (kind) {
        case GaugeKind::classic:
            return "classic";
        case GaugeKind::fixed_event:
            return "fixed event";
        case GaugeKind::parameterised:
            return "parameterised";
        case GaugeKind::seat:
            return "seat";
    }
    return "?";
}

Result<GaugeSummary> summarize_gauge(const LoadedModule& module, const GaugeHeaderRecord& header) {
    GaugeSummary s{.name = header.gauge_name,
                   .layout = header.header_version,
                   .nominal_size = header.nominal_size};
    if (!header.elements.empty()) {
        s.bitmap_id = header.elements[0].resource_id;
        if (auto bitmap = read_bitmap_resource(module, s.bitmap_id)) {
            s.bitmap_width = bitmap->width();
            s.bitmap_height = bitmap->height();
        }
    }
    auto rects = installed_mouse_rects(module, header);
    if (!rects) return rects.error();
    for (const MouseRectRecord& r : *rects)
        if (r.help_id != 0) s.help_ids.push_back(r.help_id);
    if (!header.is_layout_800()) return s;

    const MouseRectRecord* child = first_child(*rects);
    if (!child || (child->event_id == 0 && child->click_fn == 0)) {
        s.kind = GaugeKind::parameterised;
        return s;
    }
    if (child->click_fn == 0) {
        s.kind = GaugeKind::fixed_event;
        s.fixed_event = child->event_id;
        return s;
    }
    auto calls = default_click(module, header, *child);
    if (!calls) return calls.error();
    s.default_click = std::move(*calls);
    s.kind = GaugeKind::parameterised;
    for (const HostCall& call : s.default_click)
        if (call.slot == ServiceSlot::send_event) s.kind = GaugeKind::seat;
    return s;
}

}  // namespace host
