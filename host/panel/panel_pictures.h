// Every picture of a panel as `panelhost panel -o` writes them: each window
// that is drawn (with the overlay and its key when asked), and the screen
// as the flight starts, the windows open then composed at their places,
// the overlay drawn over them at the screen's own scale, so that its labels
// keep their size however a window is stretched.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/result.h"
#include "draw/image.h"
#include "panel/overlay_layout.h"
#include "panel/panel_session.h"
#include "panel/start_screen.h"

namespace host::panel {

struct PanelPictures {
    std::vector<std::pair<std::string, draw::Image>> windows;  // by section, in reading order
    std::optional<draw::Image> start;                          // always drawn
};

Result<PanelPictures> draw_panel_pictures(const PanelSession& session, const ScreenLayout& screen,
                                          bool overlay);

// The overlay of the windows open at start, on the screen: each window's
// labels within its place there (and the screen), its gauges numbered
// across the screen. `drawn`: by window number, which of its gauge lines
// showed (drawable_gauges where nothing was drawn).
OverlayLayout screen_overlay(const PanelSession& session, const ScreenLayout& screen,
                             const std::map<int, std::vector<bool>>& drawn);

}  // namespace host::panel
