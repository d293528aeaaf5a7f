/*
 * Words why a call ended, reading just the fields that belong to the stop's kind.
 */
#include "core/call_stop.h"

#include "core/hex.h"

namespace host {

std::string signal_name(FaultSignal signal) {
    switch (signal) {
        case FaultSignal::segv:
            return "SIGSEGV";
        case FaultSignal::bus:
            return "SIGBUS";
        case FaultSignal::ill:
            return "SIGILL";
        case FaultSignal::fpe:
            return "SIGFPE";
    }
    // Reached by a value that is none of the enumerators; with no default case, compilers can warn
    // when a new one is left out.
    return "signal " + std::to_string(int(signal));
}

std::string CallStop::text() const {
    if (kind == Kind::stopped) return reason;
    if (kind == Kind::timed_out) {
        // Whole seconds are shortened: 5000 gives "5 s", 1500 stays "1500 ms".
        const int64_t ms = limit.count();
        return "did not return within " +
               (ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms") +
               " of processor time";
    }
    return signal_name(signal) + " at " + hex(pc) + ", address " + hex(address);
}

}  // namespace host
