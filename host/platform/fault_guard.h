// A guard around every call into module code, so that a gauge whose code
// faults, or that a host service refuses to let go on, ends that one call
// with an error instead of taking the whole process down.
//
// A fault while a guarded call runs module code ends the call: the stack
// pointer, the registers the caller keeps and the x87 and SSE control
// words are put back as they were before it. On POSIX the first guarded
// call installs handlers for SIGSEGV, SIGBUS, SIGILL and SIGFPE that run
// on an alternate stack (module code may have wrecked its own); on Windows
// a vectored exception handler takes the processor's exceptions, named
// after the signal POSIX raises for each, so that both say the same. A
// fault anywhere else, or inside the host's own service code, is a host
// bug: it keeps the system's default action, so it still stops the process
// where it happened (a core dump, or Windows' report of the crash).
//
// A guarded call also has a limit on the processor time it may take (five
// seconds unless set otherwise): module code that never returns, in a loop
// of its own or calling services without end, is stopped there. On POSIX
// the limit is a timer of the calling thread's processor time that raises
// SIGVTALRM in that thread, a signal nothing else in the host may use; on
// Windows a watchdog thread reads the thread's processor time and, past the
// limit, suspends it and resumes it where the call ends.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/call_stop.h"

namespace host {

// Runs body(context), which calls into module code, under the guard.
// Nothing when the body returned; otherwise why it did not (CallStop,
// core/call_stop.h). Guarded calls nest: a service that calls module code
// again gets a guard of its own, and when the time of an outer call runs
// out in there, the inner call ends first and the outer one as soon as the
// service returns to it.
std::optional<CallStop> run_guarded(void (*body)(void*), void* context);

// The processor time a guarded call may take, counted from the outermost
// guarded call; calls already running keep the limit they started with.
void set_module_call_time_limit(std::chrono::milliseconds limit);
std::chrono::milliseconds module_call_time_limit();
inline constexpr std::chrono::milliseconds kDefaultModuleCallTimeLimit{5000};

// Whether a guarded call is running now (on this thread).
bool module_call_active();

// For a ServiceHandler: ends the guarded call that called it, which then
// fails with `reason`. It does not return when a call is active: the host
// service's frames and the module's are abandoned, so the handler must
// keep nothing alive that needs a destructor (store what it wants to keep
// in its members first). Returns false, doing nothing, when no guarded call
// is active.
bool abort_module_call(std::string_view reason);

// Marks the host's own code that runs inside a guarded call (the service
// functions module code calls): a fault there is the host's, not the
// gauge's, and is not turned into an error.
class HostCodeScope {
  public:
    HostCodeScope();
    ~HostCodeScope();
    HostCodeScope(const HostCodeScope&) = delete;
    HostCodeScope& operator=(const HostCodeScope&) = delete;
};

}  // namespace host
