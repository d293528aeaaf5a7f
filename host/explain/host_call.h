// The calls module code makes to the host (runtime/call_recorder.h keeps
// them, a run of identical calls as one entry with a count) in words and in
// numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/call_recorder.h"

namespace host::explain {

using host::HostCall;

// A send_event call, and the event and value it carries (0 for other calls).
bool is_event(const HostCall& call);
uint32_t event_of(const HostCall& call);
uint32_t value_of(const HostCall& call);

// A panel window in words: "225 (GPS_PANEL)", or "10000" without a name.
std::string window_words(int32_t ident);

// The call in words, for a person: "toggle window 225 (GPS_PANEL)",
// "3 × step increase (65734)", "toggle main panel (toggle_panel_window 0)".
std::string call_words(const HostCall& call);

// The call as the host received it, numbers with their names beside them:
// "send_event 66506 EV_WINDOW_TOGGLE 225 GPS_PANEL", with "3 × " before a
// run of three.
std::string call_numbers(const HostCall& call);

// The calls of a phase in words, joined with ", "; "nothing" when empty.
std::string calls_in_words(const std::vector<HostCall>& calls);

}  // namespace host::explain
