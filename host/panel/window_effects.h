// What the calls a gauge's code makes do to the panel's windows: a window
// event (open, close, toggle, with the window's ident as its value) or
// toggle_panel_window opens, closes or toggles windows by ident; any other
// event is sent on to the simulator.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/call_recorder.h"

namespace host::panel {

enum class WindowAction { open, close, toggle };
std::string_view action_name(WindowAction action);  // "opens", "closes", "toggles"

struct WindowEffect {
    WindowAction action = WindowAction::toggle;
    int32_t ident = 0;
    bool operator==(const WindowEffect&) const = default;
};

struct SentEvent {
    uint32_t event = 0;
    uint32_t value = 0;
    bool operator==(const SentEvent&) const = default;
};

// The calls in order, each repeat counted: a window effect or an event per
// time it was sent.
struct CallEffects {
    std::vector<WindowEffect> windows;
    std::vector<SentEvent> events;
};
CallEffects effects_of(const std::vector<HostCall>& calls);

// One call's effect on windows, or nothing for other calls.
std::optional<WindowEffect> window_effect(const HostCall& call);

}  // namespace host::panel
