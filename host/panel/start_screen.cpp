/*
 * Turns the fractions, ratios and anchors of the window sections into pixel boxes on a screen,
 * then paints pictures into those boxes. screen_layout fixes the order of the windows, and
 * compose_screen paints in that order, so a later window covers an earlier one. The layout points
 * to the session's live windows, so the session must outlive it.
 */
#include "panel/start_screen.h"

#include <cmath>

#include "draw/canvas.h"
#include "vocabulary/window_positions.h"

namespace host::panel {

ScreenLayout screen_layout(const PanelSession& session, PixelSize screen) {
    const PanelScene& scene = session.scene();
    ScreenLayout layout{screen, {}};
    const double sw = layout.screen.width, sh = layout.screen.height;
    for (int number : scene.config().stacking_order) {
        const LiveWindow* live = session.window(number);
        if (!live) continue;
        const SceneWindow* w = live->scene;
        // A window without a pixel width has nothing to scale, so it gets no place in the layout.
        if (w->geometry.pixels.width <= 0) continue;
        const PanelWindow& p = *w->window;
        Rect r;
        if (p.window_size) {
            r.width = p.window_size->x.value * sw;
            r.height = p.window_size->y.value * sh;
        } else {
            // Here the size does not depend on the screen: 640 by 480 pixels with a ratio of 0.5
            // gives 320 by 240 on any screen.
            const double ratio = p.window_size_ratio ? p.window_size_ratio->value : 1.0;
            r.width = w->geometry.pixels.width * ratio;
            r.height = w->geometry.pixels.height * ratio;
        }
        if (p.window_pos) {
            r.x = p.window_pos->x.value * sw;
            r.y = p.window_pos->y.value * sh;
        } else if (const auto* anchor =
                       p.position ? vocabulary::find_screen_anchor(p.position->value) : nullptr) {
            // The anchor is a fraction of the space left over, not of the screen. On a screen 1280
            // wide, a window 320 wide goes to x 480 for 0.5 and to x 960 for 1, where it touches
            // the right edge.
            r.x = anchor->x * (sw - r.width);
            r.y = anchor->y * (sh - r.height);
        }
        layout.windows.push_back({live, r});
    }
    return layout;
}

Result<draw::Image> compose_screen(const ScreenLayout& layout,
                                   const std::map<int, const draw::Image*>& pictures) {
    auto screen = draw::Image::blank(layout.screen.width, layout.screen.height);
    if (!screen) return screen.error();
    {
        // The inner block ends the canvas before the image it draws on is returned.
        draw::Canvas canvas(*screen);
        // The outside view: sky over a hazy horizon, where the panel has holes.
        const draw::ColourStop sky[] = {{0, {0.36, 0.55, 0.80}},
                                        {0.55, {0.72, 0.82, 0.92}},
                                        {0.56, {0.45, 0.50, 0.38}},
                                        {1, {0.30, 0.36, 0.24}}};
        canvas.fill(0, 0, 0, layout.screen.height, sky);
        for (const ScreenWindow& w : layout.windows) {
            // A window without a picture in the map is left out, and the view or the windows below
            // it show through.
            auto found = pictures.find(w.window->scene->window->number);
            if (found == pictures.end()) continue;
            const draw::Image& picture = *found->second;
            canvas.save();
            canvas.translate(w.on_screen.x, w.on_screen.y);
            // The scale comes from the picture's own size, so a picture of any resolution fills
            // the box: 640 pixels across in a box of 320 gives 0.5. Save and restore keep one
            // window's shift and scale from adding to the next one's.
            canvas.scale(w.on_screen.width / picture.width(),
                         w.on_screen.height / picture.height());
            canvas.paint(picture);
            canvas.restore();
        }
    }
    return screen;
}

}  // namespace host::panel
