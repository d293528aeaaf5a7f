/*
 * Obtains a gauge's MouseRect list, from the header for layout 800 and otherwise by running
 * on_install with a recording service table in place. The previous table and the first image's
 * image_record word are put back before the outcome of on_install is looked at, so a failed
 * install does not leave them changed.
 */
#include "check/installed_mouse_rects.h"

#include "core/address.h"
#include "core/hex.h"
#include "runtime/classic_driver.h"
#include "runtime/recording_host.h"

namespace host {

Result<std::vector<MouseRectRecord>> installed_mouse_rects(const LoadedModule& module,
                                                           const GaugeHeaderRecord& header) {
    if (header.is_layout_800()) return header.mouse_rects;
    RecordingHost recorder(&module);
    auto previous_table = recorder.install(module);
    if (!previous_table) return previous_table.error();
    auto installed = ClassicGauge(header).install(0);
    std::optional<uint32_t> list;
    for (const ServiceCall& call : recorder.calls()) {
        // A later call replaces an earlier one, so the last list handed over is the one that is
        // read.
        if (call.slot == ServiceSlot::install_mouse_rects && !call.arguments.empty())
            list = call.arguments[0];
    }
    auto restored = install_service_table(module, *previous_table);
    if (!header.elements.empty() && header.elements[0].is_static_image())
        write_word(header.elements[0].address + layout::static_image::image_record, 0);
    if (!installed) return installed.error().within(module.file(), "on_install");
    if (!restored) return restored.error();
    if (!list)
        return Error::in(module.file(), header.gauge_name +
                                            ": on_install handed no MouseRect list to "
                                            "install_mouse_rects");
    auto rects = read_mouse_rects(module.range(), *list);
    if (!rects) return rects.error();
    return rects;
}

}  // namespace host
