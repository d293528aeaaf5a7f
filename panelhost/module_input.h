// Opening the modules a command was given, the way the simulator loads
// them. Every failure is an Error that names the file and the problem; the
// command prints it and exits 2.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "image/pe_image.h"
#include "panel/module_search.h"
#include "records/gauge_records.h"

namespace panelhost {

// Fails for a module of XML gauges (a folder, a cabinet), which panelhost
// lists but does not run.
host::Status require_code_module(const std::string& path);

// Maps the library and attaches it as the simulator does
// (runtime/entry_call.h attach_module): a library whose entry point reports
// failure refuses to load, and so does a module whose code cannot run here
// (one that imports libraries), or one of XML gauges.
host::Result<host::LoadedModule> open_module(const std::string& path,
                                             host::LoadOptions options = {});
// The same for reading a module's records (list, inspect, check): a module
// that imports libraries is mapped for reading only, and none of its code
// runs, its entry point included.
host::Result<host::LoadedModule> open_module_for_reading(const std::string& path,
                                                         host::LoadOptions options = {});

// Any module a panel can name, as list, inspect and check read it: a .gau
// or .dll mapped for reading its records, or a folder or cabinet of XML
// gauges with the gauges it holds (panel/xml_gauges.h), which are files
// read, not code.
struct ModuleInput {
    host::panel::ModuleFile file;
    std::optional<host::LoadedModule> code;  // .gau, .dll
    std::vector<std::string> xml_gauges;     // a folder or cabinet: sorted
};
host::Result<ModuleInput> open_module_input(const std::string& path, host::LoadOptions options);

// The records Linkage leads to; a module whose records cannot be read is
// one the host could not use.
host::Result<host::ModuleRecords> read_records(const host::LoadedModule& module);
// The same, gauge by gauge: a gauge whose records cannot be followed is
// kept in `unreadable`, and only a module whose Linkage or ImportTable
// cannot be read fails.
host::Result<host::ModuleRecords> read_readable_gauges(const host::LoadedModule& module);

// "version 1.0.0.1", the file version of the module's version resource, or
// "no version resource" (nor one that can be read).
std::string module_version_phrase(const host::LoadedModule& module);

// "panelhost COMMAND: FILE: problem" on the error stream.
void report_failure(std::ostream& err, std::string_view command, const host::Error& error);

}  // namespace panelhost
