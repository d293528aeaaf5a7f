// Why a call into module code did not return: it faulted, a host service
// ended it, or it ran past its processor-time limit. The fault guard
// (platform/fault_guard.h) finds it out; the call's error carries it
// (Error::stop), so that whoever handles the error can tell a gauge that
// faulted from one the host stopped, without asking after the fact.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace host {

// The kinds of fault, named after the POSIX signals that report them.
enum class FaultSignal : uint8_t {
    segv,  // a bad memory access, a privileged instruction, a stack overflow
    bus,   // memory the system could not provide
    ill,   // an illegal instruction
    fpe,   // an arithmetic fault: a division by zero, an unmasked x87 or SSE exception
};

// "SIGSEGV", "SIGBUS", "SIGILL", "SIGFPE".
std::string signal_name(FaultSignal signal);

struct CallStop {
    enum class Kind {
        fault,      // module code faulted
        stopped,    // a host service ended the call (abort_module_call)
        timed_out,  // module code ran past the time limit
    };
    Kind kind = Kind::fault;
    FaultSignal signal = FaultSignal::segv;  // fault: which
    uint32_t pc = 0;                         // fault: the instruction that faulted
    // fault: the address it touched; for SIGILL and SIGFPE the instruction's
    // own, for a privileged instruction 0, as POSIX reports them.
    uint32_t address = 0;
    std::string reason;                 // stopped: what the service said
    std::chrono::milliseconds limit{};  // timed_out: the limit it ran past

    // Fault: "SIGSEGV at 0x10001234, address 0x0" (addresses in this
    // process); stopped: the reason; timed_out: "did not return within 5 s
    // of processor time". Messages word a stop with runtime/call_stop_words.h,
    // which tells its addresses as the modules' files have them.
    std::string text() const;

    bool operator==(const CallStop&) const = default;
};

}  // namespace host
