/*
 * Gets a gauge's MouseRect records, straight from the header for layout 800, otherwise by running
 * the gauge's install against a temporary recorder and reading the list address it handed over.
 * The recorder is declared before the service scope, so its table outlives the time the module
 * points at it.
 */
#include "runtime/installed_mouse_rects.h"

#include "core/address.h"
#include "runtime/call_recorder.h"
#include "runtime/classic_driver.h"
#include "runtime/service_scope.h"

namespace host {

Result<std::vector<MouseRectRecord>> installed_mouse_rects(const LoadedModule& module,
                                                           const GaugeHeaderRecord& header) {
    if (header.is_layout_800()) return header.mouse_rects;
    auto recorder = CallRecorder::create(&module);
    if (!recorder) return recorder.error();
    std::optional<uint32_t> list;
    // Kept outside the block so that the module has its previous table back before the outcome is
    // judged.
    Result<uint32_t> installed = 0u;
    {
        auto services = ServiceScope::enter(module, (*recorder)->table_address());
        if (!services) return services.error();
        installed = ClassicGauge(header).install(0);
        // No early exit: if the gauge hands over several lists, the last one counts.
        for (const HostCall& call : (*recorder)->calls()) {
            if (call.slot == ServiceSlot::install_mouse_rects && !call.arguments.empty())
                list = call.arguments[0];
        }
    }
    // Comes before the error returns below, so a failed install leaves no stale record address
    // behind either.
    if (!header.elements.empty() && header.elements[0].is_static_image())
        write_word(header.elements[0].address + layout::static_image::image_record, 0);
    if (!installed) return installed.error().within(module.file(), "on_install");
    if (!list)
        return Error::in(module.file(), header.gauge_name +
                                            ": on_install handed no MouseRect list to "
                                            "install_mouse_rects");
    auto rects = read_mouse_rects(module.range(), *list);
    if (!rects) return rects.error();
    return rects;
}

}  // namespace host
