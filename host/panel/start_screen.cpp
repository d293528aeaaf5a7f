/*
 * Works out where each loaded window lies on a screen of a given size, then paints a picture of
 * that screen. screen_layout turns the configuration's fractions and anchors into pixel boxes in
 * stacking order, and compose_screen draws the pictures it is given into those boxes. The layout
 * points at the session's live windows, so the session must outlive it.
 */
#include "panel/start_screen.h"

#include <cmath>

#include "vocabulary/window_positions.h"

namespace host::panel {

ScreenLayout screen_layout(const PanelSession& session, PixelSize screen) {
    const PanelScene& scene = session.scene();
    ScreenLayout layout{screen, {}};
    const double sw = layout.screen.width, sh = layout.screen.height;
    // The order of this list becomes the drawing order. Numbers without a live window, and windows
    // without a pixel width, get no box.
    for (int number : scene.config().stacking_order) {
        const LiveWindow* live = session.window(number);
        if (!live) continue;
        const SceneWindow* w = live->scene;
        if (w->geometry.pixels.width <= 0) continue;
        const PanelWindow& p = *w->window;
        Rect r;
        // Fractions of the screen win over the window's own pixels: 0.5 of a 1280-pixel screen
        // gives 640. This branch does not use the ratio.
        if (p.window_size) {
            r.width = p.window_size->x.value * sw;
            r.height = p.window_size->y.value * sh;
        } else {
            const double ratio = p.window_size_ratio ? p.window_size_ratio->value : 1.0;
            r.width = w->geometry.pixels.width * ratio;
            r.height = w->geometry.pixels.height * ratio;
        }
        if (p.window_pos) {
            r.x = p.window_pos->x.value * sw;
            r.y = p.window_pos->y.value * sh;
        } else if (const auto* anchor =
                       p.position ? vocabulary::find_screen_anchor(p.position->value) : nullptr) {
            // The anchor scales the free space left beside the window, so the size must be settled
            // first. A 640-pixel window on a 1280-pixel screen starts at 320 for an anchor of 0.5
            // and at 640, flush right, for 1.
            r.x = anchor->x * (sw - r.width);
            r.y = anchor->y * (sh - r.height);
        }
        layout.windows.push_back({live, r});
    }
    return layout;
}

Result<render::Surface> compose_screen(const ScreenLayout& layout,
                                       const std::map<int, cairo_surface_t*>& pictures) {
    auto screen = render::make_surface(layout.screen.width, layout.screen.height);
    if (!screen) return screen.error();
    render::Context context(cairo_create(screen->get()));
    cairo_t* c = context.get();
    // The outside view: sky over a hazy horizon, where the panel has holes.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, layout.screen.height);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.36, 0.55, 0.80);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, 0.72, 0.82, 0.92);
    cairo_pattern_add_color_stop_rgb(sky, 0.56, 0.45, 0.50, 0.38);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.30, 0.36, 0.24);
    cairo_set_source(c, sky);
    cairo_paint(c);
    cairo_pattern_destroy(sky);
    for (const ScreenWindow& w : layout.windows) {
        auto found = pictures.find(w.window->scene->window->number);
        // A window without a picture is left out, so the sky or a window beneath shows there.
        if (found == pictures.end()) continue;
        cairo_surface_t* picture = found->second;
        // Save and restore confine the shift and scale to one window; otherwise they would add up
        // from window to window.
        cairo_save(c);
        cairo_translate(c, w.on_screen.x, w.on_screen.y);
        cairo_scale(c, w.on_screen.width / render::surface_width(picture),
                    w.on_screen.height / render::surface_height(picture));
        cairo_set_source_surface(c, picture, 0, 0);
        // The filter belongs to the source pattern, so it is set after the source.
        cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_BILINEAR);
        cairo_paint(c);
        cairo_restore(c);
    }
    // Completes pending drawing before the caller reads the pixels directly.
    cairo_surface_flush(screen->get());
    return screen;
}

}  // namespace host::panel
