// Draws one window of a running panel as the simulator shows it: its
// background (pure black left out, so the view would show through) or a
// neutral plate, then each gauge line in order at its box, as the session
// has it now (the face its set-up chose, each needle at its value). A
// gauge whose code failed is drawn as a struck-out box.
//
// With the overlay (overlay_layout.h), every mouse rectangle is outlined
// with its tooltip (a click area that a later gauge covers is marked),
// every gauge line has its key above its box, and a line that shows nothing
// of its own (its module or gauge not found, its code stopped) is outlined
// in a colour of its own with the reason, so that the designer sees where
// it is. The labels keep the one rule of label_placement.h; those that find
// no place go to a key below the picture, which then is taller than the
// window.
#pragma once

#include <vector>

#include "core/result.h"
#include "draw/canvas.h"
#include "draw/image.h"
#include "panel/gauge_state_label.h"
#include "panel/panel_session.h"

namespace host::panel {

Result<draw::Image> draw_window(const PanelSession& session, const LiveWindow& window,
                                bool overlay);

// The window without the overlay, and which gauge lines showed something of
// their own; then the overlay drawn over such a picture, with its key.
struct WindowPicture {
    draw::Image image;
    std::vector<bool> drawn;  // by gauge line
};
Result<WindowPicture> draw_window_picture(const PanelSession& session, const LiveWindow& window);
Result<draw::Image> with_overlay(const PanelSession& session, const LiveWindow& window,
                                 const WindowPicture& picture);

// What a window is drawn over, filling the canvas at its scale (the window's
// picture pixels): its background, or its plate (panel_scene.h). The pictures
// and the live page draw it alike.
void draw_backdrop(draw::Canvas& c, const SceneWindow& window);

}  // namespace host::panel
