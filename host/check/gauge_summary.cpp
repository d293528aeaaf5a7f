/*
 * Sums up one gauge from its header, going to the module's code only where the records fall short.
 * The first frame gives the bitmap for any layout; after that the layout decides the path. A
 * layout-800 gauge is classified by its first child rectangle, whose click function is run when
 * there is one and the module is runnable. A layout-610 gauge keeps the summary's initial kind,
 * and its rectangles are had by running its set-up. Failing to prepare a run is returned as an
 * error, while a click that fails inside the gauge becomes part of the summary.
 */
#include "check/gauge_summary.h"

#include "records/first_frame.h"
#include "records/module_resources.h"
#include "records/unread_parts.h"
#include "runtime/gauge_driver.h"
#include "runtime/installed_mouse_rects.h"
#include "runtime/service_scope.h"

namespace host {
namespace {

// The pointer leads into the caller's vector and is good only as long as that vector is unchanged;
// null means there is no child entry.
const MouseRectRecord* first_child(const std::vector<MouseRectRecord>& rects) {
    for (const MouseRectRecord& r : rects)
        if (r.rect_kind == layout::mouse_rect::kind_child) return &r;
    return nullptr;
}

// The click without a parameter string, with services of its own.
Result<GaugePhase> default_click(const LoadedModule& module, const GaugeHeaderRecord& header,
                                 const MouseRectRecord& child) {
    // The recorder comes first because the service scope is entered with its table's address.
    // Locals go in reverse order, so the scope is left before the gauge and the recorder are
    // destroyed.
    auto recorder = CallRecorder::create(&module);
    if (!recorder) return recorder.error();
    auto gauge = GaugeDriver::create(module, header);
    if (!gauge) return gauge.error();
    auto services = ServiceScope::enter(module, (*recorder)->table_address());
    if (!services) return services.error();
    return gauge->click(**recorder, child);
}

// Zero means no tooltip and is left out; repeated ids are kept, in list order.
std::vector<uint32_t> help_ids_of(const std::vector<MouseRectRecord>& rects) {
    std::vector<uint32_t> ids;
    for (const MouseRectRecord& r : rects)
        if (r.help_id != 0) ids.push_back(r.help_id);
    return ids;
}

// The kind of a layout-800 gauge, running its default click when that is
// what tells parameterised from seat buttons.
Status classify_layout_800(const LoadedModule& module, const GaugeHeaderRecord& header,
                           GaugeSummary& s) {
    // What the host does with the unknown entry, and so with a click, this
    // host cannot say.
    if (unknown_rect_entry(header.mouse_rects)) {
        s.kind = GaugeKind::unknown_rect;
        return {};
    }
    const MouseRectRecord* child = first_child(header.mouse_rects);
    if (!child || (child->event_id == 0 && child->click_fn == 0)) {
        s.kind = GaugeKind::no_click;
        return {};
    }
    // The test above has ruled out a child with neither, so event_id is nonzero here. A child with
    // both an event and a click function is judged by its function.
    if (child->click_fn == 0) {
        s.kind = GaugeKind::fixed_event;
        s.fixed_event = child->event_id;
        return {};
    }
    if (!module.runnable()) {
        s.kind = GaugeKind::click_function;
        return {};
    }
    auto clicked = default_click(module, header, *child);
    if (!clicked) return clicked.error();
    // The click was made but the gauge's code failed, unlike the error above, where no outcome was
    // had. The failure is kept so that the rest of the summary survives.
    if (clicked->failure) {
        s.kind = GaugeKind::click_function;
        s.click_failure = std::move(clicked->failure);
        return {};
    }
    s.default_click = std::move(clicked->calls);
    s.kind = GaugeKind::parameterised;
    // One send_event among the recorded calls is enough for a seat; with none, the kind set above
    // stands.
    for (const HostCall& call : s.default_click)
        if (call.slot == ServiceSlot::send_event) s.kind = GaugeKind::seat;
    return {};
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
        case GaugeKind::click_function:
            return "click function";
        case GaugeKind::no_click:
            return "no click";
        case GaugeKind::unknown_rect:
            return "unknown rect kind";
        case GaugeKind::unknown_layout:
            return "unknown layout";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

Result<GaugeSummary> summarize_gauge(const LoadedModule& module, const GaugeHeaderRecord& header) {
    GaugeSummary s{.name = header.gauge_name,
                   .layout = header.header_version,
                   .nominal_size = header.nominal_size};
    s.not_run = module.not_run_reason();
    const FirstFrame frame = read_first_frame(module, header);
    s.bitmap_id = frame.bitmap_id;
    s.bitmap_present = frame.bitmap_present;
    s.bitmap_problem = frame.bitmap_problem;
    if (frame.bitmap) {
        s.bitmap_width = frame.bitmap->width();
        s.bitmap_height = frame.bitmap->height();
    }
    if (header.is_layout_800()) {
        s.help_ids = help_ids_of(header.mouse_rects);
        if (auto classified = classify_layout_800(module, header, s); !classified)
            return classified.error();
        return s;
    }
    if (!header.is_layout_610()) {
        s.kind = GaugeKind::unknown_layout;
        return s;
    }
    // `help_ids` stays unset here, which tells an unknown list from one that has no tooltips.
    if (!module.runnable()) return s;  // its MouseRect list comes from on_install
    auto rects = installed_mouse_rects(module, header);
    if (!rects) return rects.error();
    s.help_ids = help_ids_of(*rects);
    return s;
}

}  // namespace host
