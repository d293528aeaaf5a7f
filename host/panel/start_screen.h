// Where the windows lie on the simulator's screen: each loaded window at
// its window_pos and window_size on the screen (or its position= anchor,
// or the top left; its own pixel size times window_size_ratio without a
// window_size), in stacking order; and the screen as the flight starts,
// the windows open then drawn over a plain outside view.
//
// The screen is of a size given, never guessed from the panel: a panel's
// fractions fit any screen, and a size inferred from them can have a shape
// no monitor has.
#pragma once

#include <map>
#include <vector>

#include "core/result.h"
#include "draw/image.h"
#include "panel/panel_session.h"
#include "panel/window_layout.h"

namespace host::panel {

struct ScreenWindow {
    const LiveWindow* window = nullptr;
    Rect on_screen;
};

struct ScreenLayout {
    PixelSize screen;
    std::vector<ScreenWindow> windows;  // every window with a size, in stacking order
};

// A common screen of the simulator's era, 16:10, when none is given.
inline constexpr PixelSize kDefaultScreen{1280, 800};

ScreenLayout screen_layout(const PanelSession& session, PixelSize screen = kDefaultScreen);

// The windows open now (by window number: their pictures) composed as laid
// out.
Result<draw::Image> compose_screen(const ScreenLayout& layout,
                                   const std::map<int, const draw::Image*>& pictures);

}  // namespace host::panel
