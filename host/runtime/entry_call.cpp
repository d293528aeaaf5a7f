/*
 * Calls a library's entry point and turns the ways it can fail into errors. attach_module goes
 * through call_entry, then judges the outcome: a call that was stopped gets a message of its own,
 * and a result of 0 becomes a refusal.
 */
#include "runtime/entry_call.h"

#include "runtime/call_stop_words.h"

namespace host {

Result<uint32_t> call_entry(const LoadedModule& module, uint32_t reason, StackSkew skew) {
    if (auto runnable = module.require_runnable(); !runnable) return runnable.error();
    if (module.entry_point() == 0)
        return Error::in(module.file(), "the library has no entry point");
    const uint32_t arguments[] = {module.base(), reason, 0};
    auto result = call_word(module.entry_point(), arguments, skew);
    if (!result) return result.error().within(module.file(), "entry point");
    return result;
}

Status attach_module(const LoadedModule& module) {
    if (auto runnable = module.require_runnable(); !runnable) return runnable;
    // A library without an entry point has nothing to run, so it attaches successfully, whereas
    // call_entry reports the same case as an error.
    if (module.entry_point() == 0) return {};
    auto attached = call_entry(module, kDllProcessAttach);
    if (!attached) {
        if (const auto& stop = attached.error().stop) {
            Error stopped =
                Error::in(module.file(), "the library's entry point " + stop_words(module, *stop) +
                                             " for the process attach");
            // The new error replaces the one from call_entry, so the stop is copied over for
            // callers that inspect it.
            stopped.stop = stop;
            return stopped;
        }
        return attached.error();
    }
    if (*attached == 0)
        return Error::in(module.file(),
                         "the library refuses to load: its entry point returned 0 for the "
                         "process attach");
    return {};
}

}  // namespace host
