/*
 * Turns a path into a mapped module, and a mapped module into its gauge records. The path is first
 * sorted by kind of module file: a kind without code is refused, or in open_module_input answered
 * with its gauge names, before the loader is asked. What the loader maps is then attached, except
 * for a module that cannot run and is only to be read. Failures travel up as host::Error values,
 * and only report_failure prints one.
 */
#include "module_input.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "core/utf8_path.h"
#include "panel/module_file_kind.h"
#include "panel/xml_gauges.h"
#include "records/module_resources.h"
#include "runtime/entry_call.h"

namespace panelhost {
namespace {

host::Error unreadable(const host::LoadedModule& module, const host::Error& error) {
    return error.within(module.file(), "cannot read the gauge records");
}

}  // namespace

// XML gauges are files the simulator reads; none of them is a module this
// host loads.
host::Status require_code_module(const std::string& path) {
    const host::panel::ModuleFile file = host::panel::module_file_at(path);
    // Taken so that a failed query makes exists answer false instead of throwing; its content is
    // not looked at.
    std::error_code error;
    // A file that is not there is said to be missing by the loader.
    if (host::panel::holds_code(file.kind) || !std::filesystem::exists(host::path_of(path), error))
        return {};
    return host::Error::in(file.path, "is " +
                                          std::string(host::panel::module_kind_phrase(file.kind)) +
                                          ", which panelhost lists but does not run");
}

host::Result<host::LoadedModule> open_module(const std::string& path, host::LoadOptions options) {
    if (auto code = require_code_module(path); !code) return code.error();
    auto module = host::load_module(path, options);
    if (!module) return module.error();
    // Attaching works on the mapped module in place, so it must follow the load and come before
    // the module is handed out.
    if (auto attached = host::attach_module(*module); !attached) return attached.error();
    return module;
}

host::Result<host::LoadedModule> open_module_for_reading(const std::string& path,
                                                         host::LoadOptions options) {
    if (auto code = require_code_module(path); !code) return code.error();
    auto module = host::load_module(path, options);
    // One return serves two cases: a failed load, whose error is passed on, and a module that is
    // not runnable, handed back without attach_module. The test for failure must stand first,
    // since only a result that holds a module can be asked runnable().
    if (!module || !module->runnable()) return module;
    if (auto attached = host::attach_module(*module); !attached) return attached.error();
    return module;
}

host::Result<ModuleInput> open_module_input(const std::string& path, host::LoadOptions options) {
    // Both parts start out empty and one branch below fills its own, so a caller tells the two
    // sorts apart by whether code is set.
    ModuleInput input{host::panel::module_file_at(path), std::nullopt, {}};
    if (!host::panel::holds_code(input.file.kind)) {
        auto gauges = host::panel::xml_gauge_names(input.file);
        if (!gauges) return gauges.error();
        input.xml_gauges = std::move(gauges).value();
        return input;
    }
    auto module = open_module_for_reading(path, options);
    if (!module) return module.error();
    input.code.emplace(std::move(module).value());
    return input;
}

host::Result<host::ModuleRecords> read_records(const host::LoadedModule& module) {
    // Checked before the records are read, so a module that lacks the exports gets that error as
    // it stands, without the wording unreadable() adds.
    if (auto exports = host::require_gauge_exports(module); !exports) return exports.error();
    auto records = host::read_module_records(module);
    if (!records) return unreadable(module, records.error());
    return records;
}

host::Result<host::ModuleRecords> read_readable_gauges(const host::LoadedModule& module) {
    if (auto exports = host::require_gauge_exports(module); !exports) return exports.error();
    auto records = host::read_readable_records(module);
    if (!records) return unreadable(module, records.error());
    return records;
}

std::string module_version_phrase(const host::LoadedModule& module) {
    auto version = host::read_version_info(module);
    return version ? "version " + host::version_text(version->file_version) : "no version resource";
}

void report_failure(std::ostream& err, std::string_view command, const host::Error& error) {
    err << "panelhost " << command << ": " << error.text() << "\n";
}

}  // namespace panelhost
