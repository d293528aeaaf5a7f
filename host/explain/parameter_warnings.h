// Warnings for a parameter string: what a designer probably got wrong, each
// at its column. Found by running the gauge's code (the whole string, then
// each command with its argument on its own) and reading the outcome with
// the language the probe found and the simulator's vocabulary: a window or
// tooltip name that the module read as 0, a face it refused, a count that
// would make a click take seconds, commands after a comment marker, upper
// case letters whose lower case is a command, a string that leaves a click
// doing nothing.
#pragma once

#include <string>
#include <vector>

#include "core/result.h"
#include "explain/explanation.h"
#include "explain/gauge_run.h"
#include "explain/parameter_language.h"

namespace host::explain {

// `run` is the gauge's run with `parameters`; `language` what its code
// reads (null for a gauge that runs no code).
Result<std::vector<Warning>> find_warnings(const LoadedModule& module,
                                           const GaugeHeaderRecord& header,
                                           const ParameterLanguage* language, const GaugeRun& run,
                                           const std::string& parameters);

}  // namespace host::explain
