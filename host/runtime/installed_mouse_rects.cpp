/*
 * Returns a layout-800 header's list directly; for layout 610 it runs a full set-up against a
 * temporary recorder and returns a copy of the list the driver picked up.
 */
#include "runtime/installed_mouse_rects.h"

#include "core/address.h"
#include "runtime/call_recorder.h"
#include "runtime/gauge_driver.h"
#include "runtime/service_scope.h"

namespace host {

Result<std::vector<MouseRectRecord>> installed_mouse_rects(const LoadedModule& module,
                                                           const GaugeHeaderRecord& header) {
    if (header.is_layout_800()) return header.mouse_rects;
    auto recorder = CallRecorder::create(&module);
    if (!recorder) return recorder.error();
    auto gauge = GaugeDriver::create(module, header);
    if (!gauge) return gauge.error();
    GaugePhase set_up;
    {
        auto services = ServiceScope::enter(module, (*recorder)->table_address());
        if (!services) return services.error();
        set_up = gauge->set_up(**recorder);
    }
    // Done before the failure check, because a set-up that failed partway may already have filled
    // image_record.
    if (!header.elements.empty() && header.elements[0].is_static_image())
        write_word(header.elements[0].address + layout::static_image::image_record, 0);
    if (set_up.failure) return *set_up.failure;
    // Running over budget is not an error here: if the list arrived before the stop, it is
    // returned.
    if (!gauge->mouse_rects())
        return Error::in(module.file(), header.gauge_name +
                                            ": on_install handed no MouseRect list to "
                                            "install_mouse_rects");
    return *gauge->mouse_rects();
}

}  // namespace host
