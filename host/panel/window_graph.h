// Which button opens, closes or toggles which window: every layout-800
// gauge of the panel is set up with its parameter string and clicked once,
// as the simulator would, and the window events its code sends (or the
// event its rectangle names, which the host sends itself) are collected.
// A set-up that closes a window is the start-close that hides it as the
// flight begins.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/result.h"
#include "panel/panel_findings.h"
#include "panel/panel_scene.h"

namespace host::panel {

enum class WindowAction { open, close, toggle };
std::string_view action_name(WindowAction action);  // "opens", "closes", "toggles"

struct WindowEffect {
    WindowAction action = WindowAction::toggle;
    int32_t ident = 0;
};

struct ButtonEffects {
    const SceneWindow* window = nullptr;
    const SceneGauge* gauge = nullptr;
    std::vector<int32_t> closes_at_start;  // idents its set-up closes
    std::vector<WindowEffect> click;       // what one click does to windows, in order
    std::vector<uint32_t> other_events;    // the other events one click sends, in order
};

struct WindowGraph {
    std::vector<ButtonEffects> buttons;  // in reading order of windows and lines
    std::set<int32_t> closed_at_start;
    // Windows hidden at start: not visible=1, or closed by a set-up.
    std::set<int> hidden_at_start;  // window numbers
    std::vector<Finding> findings;  // idents no window has, hidden windows nothing opens
};

// The windows' idents: ident= as read, MAIN_PANEL (0) when absent.
int32_t window_ident(const PanelWindow& window);

WindowGraph window_graph(const PanelScene& scene);

// What a button does, in words: "closes 250 OVERHEAD_PANEL at start; a
// click toggles 250 OVERHEAD_PANEL", "a click sends 65735 EV_STEP_DECREASE
// x3".
std::string describe(const ButtonEffects& button);

}  // namespace host::panel
