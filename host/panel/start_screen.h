// The screen as the flight starts: the windows visible then, each at its
// window_pos and window_size on the screen (or its position= anchor, or the
// top left; its own pixel size times window_size_ratio without a
// window_size), drawn in stacking order over a plain outside view.
//
// The screen's size is chosen so that the first window with a
// window_size is shown at its background's own pixel size.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "core/result.h"
#include "panel/panel_scene.h"
#include "panel/window_layout.h"
#include "render/surface.h"

namespace host::panel {

struct ScreenWindow {
    const SceneWindow* window = nullptr;
    Rect on_screen;
};

struct ScreenLayout {
    PixelSize screen;
    std::vector<ScreenWindow> windows;  // in stacking order, first drawn first
};

// `hidden` holds the numbers of windows not shown at start.
ScreenLayout start_screen_layout(const PanelScene& scene, const std::set<int>& hidden);

// Composes the windows' pictures (by window number) as laid out.
Result<render::Surface> compose_screen(const ScreenLayout& layout,
                                       const std::map<int, cairo_surface_t*>& pictures);

}  // namespace host::panel
