/*
 * Opens modules and reads their records for the commands, passing failures back as errors. A
 * module is opened first, which also attaches it where its code may run, and is then given to one
 * of the two record readers; report_failure prints what went wrong.
 */
#include "module_input.h"

#include <ostream>

#include "check/image_places.h"
#include "runtime/entry_call.h"

namespace panelhost {

host::Result<host::LoadedModule> open_module(const std::string& path) {
    auto module = host::load_module(path);
    if (!module) return module.error();
    // A failed attach returns its error, so callers do not receive the module.
    if (auto attached = host::attach_module(*module); !attached) return attached.error();
    return module;
}

host::Result<host::LoadedModule> open_module_for_reading(const std::string& path) {
    auto module = host::load_module(path);
    // Returns a failed load and a read-only module alike, before any attach is tried.
    if (!module || !module->runnable()) return module;
    if (auto attached = host::attach_module(*module); !attached) return attached.error();
    return module;
}

namespace {

// The reader's error, its addresses told as the module's own so that it
// reads the same on every run.
host::Error unreadable(const host::LoadedModule& module, const host::Error& error) {
    // Works on a copy that names the file.
    host::Error told = error.within(module.file(), "cannot read the gauge records");
    told.message = host::with_module_addresses(module, told.message);
    return told;
}

}  // namespace

host::Result<host::ModuleRecords> read_records(const host::LoadedModule& module) {
    auto records = host::read_module_records(module);
    if (!records) return unreadable(module, records.error());
    return records;
}

host::Result<host::ModuleRecords> read_readable_gauges(const host::LoadedModule& module) {
    auto records = host::read_readable_records(module);
    if (!records) return unreadable(module, records.error());
    return records;
}

void report_failure(std::ostream& err, std::string_view command, const host::Error& error) {
    err << "panelhost " << command << ": " << error.text() << "\n";
}

}  // namespace panelhost
