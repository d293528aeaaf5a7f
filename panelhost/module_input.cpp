#include "module_input.h"

#include <ostream>

#include "runtime/entry_call.h"

namespace panelhost {

host::Result<host::LoadedModule> open_module(const std::string& path) {
    auto module = host::load_module(path);
    if (!module) return module.error();
    if (auto attached = host::attach_module(*module); !attached) return attached.error();
    return module;
}

host::Result<host::LoadedModule> open_module_for_reading(const std::string& path) {
    auto module = host::load_module(path);
    if (!module || !module->runnable()) return module;
    if (auto attached = host::attach_module(*module); !attached) return attached.error();
    return module;
}

host::Result<host::ModuleRecords> read_records(const host::LoadedModule& module) {
    auto records = host::read_module_records(module);
    if (!records) return records.error().within(module.file(), "cannot read the gauge records");
    return records;
}

host::Result<host::ModuleRecords> read_readable_gauges(const host::LoadedModule& module) {
    auto records = host::read_readable_records(module);
    if (!records) return records.error().within(module.file(), "cannot read the gauge records");
    return records;
}

void report_failure(std::ostream& err, std::string_view command, const host::Error& error) {
    err << "panelhost " << command << ": " << error.text() << "\n";
}

}  // namespace panelhost
