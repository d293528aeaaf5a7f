// Why a call into a module's code did not return, in words whose addresses
// are as the module's file has them (at its preferred base), so that they
// match a disassembly of the file whatever base the host mapped it at; an
// address outside every module, which would differ from run to run, is
// said to be so.
#pragma once

#include <string>

#include "image/pe_image.h"
#include "platform/fault_guard.h"

namespace host {

// "faulted (SIGSEGV at 0x10001234, address 0x0)", "did not return within
// 5 s of processor time", "was stopped: <reason>": to follow "the gauge's
// code " or "the entry point ".
std::string stop_words(const CallStop& stop);
std::string stop_words(const LoadedModule& module, const CallStop& stop);

}  // namespace host
