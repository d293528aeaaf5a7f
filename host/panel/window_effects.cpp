/*
 * Sorts recorded host calls into changes to panel windows and events for the simulator.
 * window_effect classifies a single call, and effects_of applies it to a whole list, writing out
 * repeats one by one and keeping call order within each of its two lists.
 */
#include "panel/window_effects.h"

#include "vocabulary/host_events.h"

namespace host::panel {

std::string_view action_name(WindowAction action) {
    switch (action) {
        case WindowAction::open:
            return "opens";
        case WindowAction::close:
            return "closes";
        case WindowAction::toggle:
            return "toggles";
    }
    return "";
}

std::optional<WindowEffect> window_effect(const HostCall& call) {
    namespace v = vocabulary;
    const std::vector<uint32_t>& args = call.arguments;
    // The ident is the first argument here, so one argument is enough; an event needs two, the
    // event and its value.
    if (call.slot == ServiceSlot::toggle_panel_window && !args.empty())
        return WindowEffect{WindowAction::toggle, int32_t(args[0])};
    if (call.slot != ServiceSlot::send_event || args.size() < 2) return std::nullopt;
    switch (args[0]) {
        case v::kEvWindowOpen:
            return WindowEffect{WindowAction::open, int32_t(args[1])};
        case v::kEvWindowClose:
            return WindowEffect{WindowAction::close, int32_t(args[1])};
        case v::kEvWindowToggle:
            return WindowEffect{WindowAction::toggle, int32_t(args[1])};
        default:
            return std::nullopt;
    }
}

CallEffects effects_of(const std::vector<HostCall>& calls) {
    CallEffects effects;
    for (const HostCall& call : calls) {
        // Classified once per call, since repeats share their arguments. A window effect takes
        // precedence, so a window event is not listed among the sent events too.
        const auto window = window_effect(call);
        const bool event = call.slot == ServiceSlot::send_event && call.arguments.size() >= 2;
        for (uint64_t i = 0; i < call.times; ++i) {
            if (window)
                effects.windows.push_back(*window);
            else if (event)
                effects.events.push_back({call.arguments[0], call.arguments[1]});
        }
    }
    return effects;
}

}  // namespace host::panel
