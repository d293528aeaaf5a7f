/*
 * Words a stopped call for messages, moving addresses inside the module back to the base its file
 * prefers.
 */
#include "runtime/call_stop_words.h"

#include "core/hex.h"

namespace host {

uint32_t file_address(const LoadedModule& module, uint32_t address) {
    if (!module.contains(address, 1)) return address;
    // Mapped at 0x20000000 with a preferred base of 0x10000000, 0x20001234 becomes 0x10001234;
    // unsigned wrap-around keeps this right when the module was mapped lower.
    return address - module.base() + module.preferred_base();
}

std::string stop_words(const LoadedModule& module, const CallStop& stop) {
    switch (stop.kind) {
        case CallStop::Kind::fault:
            return "faulted (" + signal_name(stop.signal) + " at " +
                   hex(file_address(module, stop.pc)) + ", address " +
                   hex(file_address(module, stop.address)) + ")";
        case CallStop::Kind::timed_out:
            return stop.text();
        case CallStop::Kind::stopped:
            return "was stopped: " + stop.reason;
    }
    return stop.text();
}

}  // namespace host
