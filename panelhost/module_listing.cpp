/*
 * Gathers what there is to say of one module into a ModuleListing and prints nothing. XML gauges
 * end early with their names alone, while a code module goes on to its version and its records.
 * The reader gives back readable and unreadable gauges in two separate lists, and the loop merges
 * them again.
 */
#include "module_listing.h"

#include <algorithm>

#include "check/module_check.h"
#include "formats/version_info.h"
#include "module_input.h"
#include "records/module_resources.h"

namespace panelhost {

host::Result<ModuleListing> list_module(const std::string& path, uint32_t map_at) {
    auto input = open_module_input(path, {.map_at = map_at});
    if (!input) return input.error();
    ModuleListing listing{.file = path, .kind = input->file.kind};
    if (!input->code) {
        listing.not_run = "XML gauges are files the simulator reads, not code";
        for (const std::string& name : input->xml_gauges)
            listing.gauges.push_back({std::nullopt, name, std::nullopt});
        return listing;
    }
    const host::LoadedModule& module = *input->code;
    listing.not_run = module.runnable() ? "" : module.not_run_reason();
    // A version that cannot be read leaves the field unset and does not fail the listing.
    if (auto version = host::read_version_info(module))
        listing.version = host::version_text(version->file_version);
    auto records = read_readable_gauges(module);
    if (!records) return records.error();
    auto readable = records->gauges.begin();
    for (size_t i = 0; i < records->linkage.gauges.size(); ++i) {
        auto damaged = std::find_if(records->unreadable.begin(), records->unreadable.end(),
                                    [i](const host::UnreadableGauge& u) { return u.index == i; });
        if (damaged != records->unreadable.end()) {
            host::Violation v = host::unreadable_violation(module, *damaged);
            // The name is copied before v is moved from, because a braced list is evaluated from
            // left to right.
            listing.gauges.push_back({std::nullopt, v.gauge, std::move(v)});
            continue;
        }
        // The iterator moves on only for a readable gauge, so it relies on gauges holding just
        // those, in Linkage order. With three gauges and index 1 unreadable, i = 0 takes gauges[0]
        // and i = 2 takes gauges[1].
        auto summary = host::summarize_gauge(module, *readable++);
        if (!summary) return summary.error();
        listing.gauges.push_back({std::move(summary).value(), "", std::nullopt});
    }
    return listing;
}

}  // namespace panelhost
