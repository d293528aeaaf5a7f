/*
 * Makes one guarded stdcall into module code. call_word and call_f64 fill a CallFrame and share
 * call, which refuses functions that must not run, passes the frame to gauge_host_call under
 * run_guarded, and checks the popped byte count. The results travel back in the same frame and are
 * read only when call succeeds.
 */
#include "runtime/module_call.h"

#include <cstddef>

#include "core/hex.h"
#include "image/loaded_images.h"
#include "platform/fault_guard.h"
#include "runtime/call_stop_words.h"

namespace host {
namespace {

// Shared with stdcall_thunk.cpp, which reads and writes it by offset.
struct CallFrame {
    uint32_t function = 0;
    const uint32_t* arguments = nullptr;
    uint32_t count = 0;
    uint32_t skew = 0;
    uint32_t returns_f64 = 0;
    uint32_t result_word = 0;
    uint32_t popped = 0;
    double result_f64 = 0;
} __attribute__((packed));
// These pin the layout the thunk relies on. With 4-byte pointers skew follows three words, at 12;
// an 8-byte pointer would push it to 16 and stop the build.
static_assert(offsetof(CallFrame, skew) == 12);
static_assert(offsetof(CallFrame, popped) == 24);
static_assert(offsetof(CallFrame, result_f64) == 28);

// In stdcall_thunk.cpp; `frame` is a CallFrame.
extern "C" void gauge_host_call(void* frame);

Status call(CallFrame& frame, std::span<const uint32_t> arguments, StackSkew skew) {
    if (frame.function == 0) return Error::plain("call of a null function");
    // Code of a module mapped for reading only never runs.
    if (auto s = refuse_if_read_only(frame.function); !s) return s;
    // Only the pointer is stored, so the caller's words must stay alive until the call ends.
    frame.arguments = arguments.data();
    frame.count = uint32_t(arguments.size());
    frame.skew = uint32_t(skew);
    if (std::optional<CallStop> stop = run_guarded(gauge_host_call, &frame)) {
        Error stopped = Error::at("function at " + address_text(frame.function),
                                  uint32_t(frame.function), stop_words(*stop), " ");
        stopped.stop = std::move(stop);
        return stopped;
    }
    // Two arguments make 8 bytes; a cdecl function, which leaves them for its caller, pops 0 and
    // is reported, its result discarded.
    uint32_t expected = 4 * frame.count;
    if (frame.popped != expected)
        return Error::at("function at " + address_text(frame.function), uint32_t(frame.function),
                         "popped " + std::to_string(frame.popped) + " bytes of arguments, not " +
                             std::to_string(expected) + ": it is not stdcall with " +
                             std::to_string(frame.count) + " word arguments",
                         " ");
    return {};
}

}  // namespace

Result<uint32_t> call_word(uint32_t function, std::span<const uint32_t> arguments, StackSkew skew) {
    CallFrame frame{.function = function};
    if (auto s = call(frame, arguments, skew); !s) return s.error();
    return frame.result_word;
}

Result<double> call_f64(uint32_t function, std::span<const uint32_t> arguments, StackSkew skew) {
    CallFrame frame{.function = function, .returns_f64 = 1};
    if (auto s = call(frame, arguments, skew); !s) return s.error();
    return frame.result_f64;
}

}  // namespace host
