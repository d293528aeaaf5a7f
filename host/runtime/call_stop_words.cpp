#include "runtime/call_stop_words.h"

#include "core/hex.h"
#include "image/loaded_images.h"

namespace host {

namespace {

// An address the fault names, told as messages tell addresses
// (image/loaded_images.h).
std::string fault_place(std::string_view word, uint32_t address) {
    const std::optional<uint32_t> told = told_address(address);
    return std::string(word) + (told ? " " + hex(*told) : " outside every module");
}

}  // namespace

// Each address is told by whichever module holds it, which need not be the
// one whose code was called.
std::string stop_words(const LoadedModule&, const CallStop& stop) {
    switch (stop.kind) {
        case CallStop::Kind::fault:
            return "faulted (" + signal_name(stop.signal) + fault_place(" at", stop.pc) +
                   fault_place(", address", stop.address) + ")";
        case CallStop::Kind::timed_out:
            return stop.text();
        case CallStop::Kind::stopped:
            return "was stopped: " + stop.reason;
    }
    return stop.text();
}

}  // namespace host
