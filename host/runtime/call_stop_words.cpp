#include "runtime/call_stop_words.h"

#include "core/hex.h"
#include "image/loaded_images.h"

namespace host {

namespace {

// An address the fault names, told as messages tell addresses
// (image/loaded_images.h); none for one outside every module.
std::string told_text(uint32_t address) {
    const std::optional<uint32_t> told = told_address(address);
    return told ? hex(*told) : "";
}

}  // namespace

// Each address is told by whichever module holds it, which need not be the
// one whose code was called.
std::string stop_words(const LoadedModule&, const CallStop& stop) {
    return stop_words(stop);
}

std::string stop_words(const CallStop& stop) {
    switch (stop.kind) {
        case CallStop::Kind::fault: {
            const std::string pc = told_text(stop.pc), address = told_text(stop.address);
            return "faulted (" + signal_name(stop.signal) +
                   (pc.empty() ? " outside every module" : " at " + pc) + ", address " +
                   (address.empty() ? "outside every module" : address) + ")";
        }
        case CallStop::Kind::timed_out:
            return stop.text();
        case CallStop::Kind::stopped:
            return "was stopped: " + stop.reason;
    }
    return stop.text();
}

}  // namespace host
