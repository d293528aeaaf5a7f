#include "module_input.h"

#include <ostream>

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

void report_failure(std::ostream& err, std::string_view command, const host::Error& error) {
    err << "panelhost " << command << ": " << error.text() << "\n";
}

}  // namespace panelhost
