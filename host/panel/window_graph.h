// Which button opens, closes or toggles which window: what the panel
// session does when each button is clicked once, from the panel as the
// flight starts (each click tried and undone, panel_session.h), and which
// windows the set-ups closed before the flight began. A window hidden at
// start that no button opens is a finding, made only when every gauge of
// the panel could be run: otherwise a gauge that was not run might be the
// one that opens it.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "config/panel_findings.h"
#include "panel/panel_session.h"

namespace host::panel {

struct ButtonEffects {
    const LiveWindow* window = nullptr;
    const LiveGauge* gauge = nullptr;
    std::vector<int32_t> closes_at_start;  // idents its set-up closes
    bool clickable = false;                // it has a click area
    bool sent_by_host = false;             // its click area names an event, no function
    std::vector<WindowEffect> click;       // what one click does to windows, in order
    std::vector<uint32_t> other_events;    // the other events one click sends, in order
    std::optional<std::string> failure;    // the click failed: what the code did
    // An entry of its mouse list that this host does not know, where a
    // click may do what the effects above leave out.
    std::optional<std::string> unknown_area;
};

struct WindowGraph {
    std::vector<ButtonEffects> buttons;  // in reading order of windows and lines
    std::set<int32_t> closed_at_start;
    // Windows hidden at start: not visible=1, or closed by a set-up.
    std::set<int> hidden_at_start;  // window numbers
    // Gauge lines that could not be run (not found, stopped), which the
    // claims about what no button does leave out.
    int not_run = 0;
    int unknown_areas = 0;  // buttons with an unknown_area, left out alike
    // Idents no window has, hidden windows nothing opens. A click that
    // fails stops its gauge: the session's findings say so.
    std::vector<Finding> findings;
};

WindowGraph window_graph(PanelSession& session);

// What a button does, in words: "closes 250 OVERHEAD_PANEL at start; a
// click toggles 250 OVERHEAD_PANEL", "a click sends 65735 EV_STEP_DECREASE
// x3"; an ident that several windows of the session share is followed by
// the windows it reaches: "toggles 50 RADIO_STACK_PANEL (Window01,
// Window03)".
std::string describe(const ButtonEffects& button, const PanelSession& session);

}  // namespace host::panel
