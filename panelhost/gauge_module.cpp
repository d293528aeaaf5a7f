/*
 * Takes a module from its path to a state where its gauges can be used, stopping at the first step
 * that fails.
 */
#include "gauge_module.h"

#include "explain/gauge_run.h"
#include "runtime/entry_call.h"
#include "runtime/module_call.h"

namespace panelhost {

host::Result<GaugeModule> load_gauge_module(const std::string& path) {
    auto module = host::load_module(path);
    if (!module) return module.error();
    auto records = host::read_module_records(*module);
    if (!records) return records.error().within(path, "");
    if (auto entry = host::call_entry(*module, host::kDllProcessAttach); !entry)
        return entry.error();
    // The address comes from the records, which is why they are read first. Zero means the module
    // has no module_init, and the call is skipped.
    if (records->linkage.module_init != 0) {
        if (auto init = host::call_word(records->linkage.module_init, {}); !init)
            return init.error().within(path, "module_init");
    }
    return GaugeModule{std::move(module).value(), std::move(records).value()};
}

host::Result<const host::GaugeHeaderRecord*> find_gauge(const GaugeModule& loaded,
                                                        const std::string& name) {
    return host::explain::find_gauge(loaded.records, loaded.module.file(), name);
}

}  // namespace panelhost
