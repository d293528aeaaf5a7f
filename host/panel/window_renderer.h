// Draws one window of a running panel as the simulator shows it: its
// background (pure black left out, so the view would show through) or a
// neutral plate, then each gauge line in order at its box, as the session
// has it now (the face its set-up chose, each needle at its value). A
// gauge whose code failed is drawn as a struck-out box.
//
// With the overlay, every mouse rectangle is outlined with its tooltip (a
// click area that a later gauge covers is marked), every gauge line has its
// key above its box, and a line that shows nothing of its own (its module
// or gauge not found, its code stopped) is outlined in a colour of its own
// with the reason, so that the designer sees where it is. The labels are
// placed together (label_placement.h), so that none covers another.
#pragma once

#include "core/result.h"
#include "draw/canvas.h"
#include "draw/image.h"
#include "panel/panel_session.h"

namespace host::panel {

Result<draw::Image> draw_window(const PanelSession& session, const LiveWindow& window,
                                bool overlay);

// What a window is drawn over, filling the canvas at its scale (the window's
// picture pixels): its background, or its plate (panel_scene.h). The pictures
// and the live page draw it alike.
void draw_backdrop(draw::Canvas& c, const SceneWindow& window);

// What a line that shows nothing of its own is labelled with: "module not
// found", "gauge not found", "stopped".
std::string_view not_running_label(NotRunning state);

}  // namespace host::panel
