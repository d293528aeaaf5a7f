// Calls into module code. Every function a gauge module offers is stdcall
// (the callee pops its arguments), and module code must not rely on the
// 16-byte stack alignment that i386 Linux code keeps: the simulator hands it
// a stack aligned to 4 bytes only. So every call is made with the stack
// deliberately set off from a 16-byte boundary, and the caller checks that
// the callee popped exactly its arguments.
//
// Every call runs under the fault guard (fault_guard.h): module code that
// faults, runs past its time limit, or a service that ends the call with
// abort_module_call, makes the call fail instead of stopping the process;
// the error's `stop` says which.
#pragma once

#include <cstdint>
#include <span>

#include "core/address.h"
#include "core/result.h"
#include "platform/fault_guard.h"

namespace host {

// How many bytes past a 16-byte boundary the stack pointer stands at the
// call instruction, once the arguments are in place (esp % 16). `aligned` is
// what the i386 Linux ABI promises; module code must cope with any of them.
enum class StackSkew : uint32_t { aligned = 0, by4 = 4, by8 = 8, by12 = 12 };

// What the drivers use unless told otherwise.
inline constexpr StackSkew kDefaultSkew = StackSkew::by4;

// Calls `function` (an address in this process) with the words as its
// arguments, first to last, and returns eax.
Result<uint32_t> call_word(uint32_t function, std::span<const uint32_t> arguments,
                           StackSkew skew = kDefaultSkew);
// The same for a function that returns a double in st(0).
Result<double> call_f64(uint32_t function, std::span<const uint32_t> arguments,
                        StackSkew skew = kDefaultSkew);

}  // namespace host
