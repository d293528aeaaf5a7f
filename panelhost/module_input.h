// Opening the modules a command was given, the way the simulator loads
// them, and finding a gauge by name. Every failure is an Error that names
// the file and the problem; the command prints it and exits 2.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "core/result.h"
#include "image/pe_image.h"
#include "records/gauge_records.h"

namespace panelhost {

// Maps the library and calls its entry point for the process attach, as
// the simulator does; a library whose entry point reports failure refuses
// to load.
host::Result<host::LoadedModule> open_module(const std::string& path);

// The records Linkage leads to; a module whose records cannot be read is
// one the host could not use.
host::Result<host::ModuleRecords> read_records(const host::LoadedModule& module);

// The gauge with exactly that name, or an error that names the nearest one.
host::Result<const host::GaugeHeaderRecord*> find_gauge(const host::ModuleRecords& records,
                                                        const std::string& file,
                                                        std::string_view name);

// "panelhost COMMAND: FILE: problem" on the error stream.
void report_failure(std::ostream& err, std::string_view command, const host::Error& error);

}  // namespace panelhost
