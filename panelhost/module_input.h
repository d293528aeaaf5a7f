// Opening the modules a command was given, the way the simulator loads
// them. Every failure is an Error that names
// the file and the problem; the command prints it and exits 2.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "core/result.h"
#include "image/pe_image.h"
#include "records/gauge_records.h"

namespace panelhost {

// Maps the library and attaches it as the simulator does
// (runtime/entry_call.h attach_module): a library whose entry point reports
// failure refuses to load.
host::Result<host::LoadedModule> open_module(const std::string& path);

// The records Linkage leads to; a module whose records cannot be read is
// one the host could not use.
host::Result<host::ModuleRecords> read_records(const host::LoadedModule& module);

// "panelhost COMMAND: FILE: problem" on the error stream.
void report_failure(std::ostream& err, std::string_view command, const host::Error& error);

}  // namespace panelhost
