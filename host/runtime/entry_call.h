// The library's load entry, called as Windows calls DllMain. Loading maps
// the image; running any of its code is this layer's job.
#pragma once

#include <cstdint>

#include "core/result.h"
#include "image/pe_image.h"
#include "runtime/module_call.h"

namespace host {

// DllMain reasons.
inline constexpr uint32_t kDllProcessDetach = 0;
inline constexpr uint32_t kDllProcessAttach = 1;

// Calls the entry point as DllMain(instance = base, reason, reserved = 0)
// and returns its result.
Result<uint32_t> call_entry(const LoadedModule& module, uint32_t reason,
                            StackSkew skew = kDefaultSkew);

// Attaches the library to the process as the simulator's loader does: its
// entry point (if it has one) with the process attach. A library whose
// entry point returns 0 refuses to load; one whose entry point faults or
// never returns is reported with the addresses as in its file. A module
// mapped for reading only is refused before any of its code runs, as
// call_entry refuses it.
Status attach_module(const LoadedModule& module);

}  // namespace host
