#include "module_input.h"

#include <ostream>
#include <vector>

#include "core/nearest_name.h"
#include "runtime/entry_call.h"

namespace panelhost {

host::Result<host::LoadedModule> open_module(const std::string& path) {
    auto module = host::load_module(path);
    if (!module) return module.error();
    if (module->entry_point() != 0) {
        auto attached = host::call_entry(*module, host::kDllProcessAttach);
        if (!attached) return attached.error().within(path, "entry point");
        if (*attached == 0)
            return host::Error::in(path,
                                   "the library refuses to load: its entry point returned 0 for "
                                   "the process attach");
    }
    return module;
}

host::Result<host::ModuleRecords> read_records(const host::LoadedModule& module) {
    auto records = host::read_module_records(module);
    if (!records) return records.error().within(module.file(), "cannot read the gauge records");
    return records;
}

host::Result<const host::GaugeHeaderRecord*> find_gauge(const host::ModuleRecords& records,
                                                        const std::string& file,
                                                        std::string_view name) {
    std::vector<std::string_view> names;
    for (const host::GaugeHeaderRecord& h : records.gauges) {
        if (h.gauge_name == name) return &h;
        names.push_back(h.gauge_name);
    }
    std::string message = "no gauge named \"" + std::string(name) + "\"";
    if (auto nearest = host::nearest_name(name, names))
        message += "; did you mean \"" + std::string(*nearest) + "\"?";
    else
        message += " (run panelhost list " + file + " to see its gauges)";
    return host::Error::in(file, message);
}

void report_failure(std::ostream& err, std::string_view command, const host::Error& error) {
    err << "panelhost " << command << ": " << error.text() << "\n";
}

}  // namespace panelhost
