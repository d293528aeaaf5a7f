/*
 * Draws each window's picture and the start screen composed from them, with or without the
 * overlay. Window pictures are made first; unmarked ones of windows open at start are kept, with
 * their drawn flags, for the screen. The screen's overlay is then laid out at screen scale. The
 * first failure ends the whole run.
 */
#include "panel/panel_pictures.h"

#include <algorithm>

#include "draw/canvas.h"
#include "panel/window_renderer.h"

namespace host::panel {
namespace {

// Clips to the screen. A box wholly outside gets size zero, not a negative one.
Rect within(const Rect& r, PixelSize screen) {
    const double x = std::max(0.0, r.x), y = std::max(0.0, r.y);
    const double right = std::min(double(screen.width), r.x + r.width);
    const double bottom = std::min(double(screen.height), r.y + r.height);
    return {x, y, std::max(0.0, right - x), std::max(0.0, bottom - y)};
}

}  // namespace

OverlayLayout screen_overlay(const PanelSession& session, const ScreenLayout& screen,
                             const std::map<int, std::vector<bool>>& drawn) {
    std::vector<OverlayWindow> windows;
    for (const ScreenWindow& s : screen.windows) {
        if (!s.window->open_at_start) continue;
        // Flags from real drawing are preferred; a window without them falls back to what the
        // session says is drawable.
        auto shown = drawn.find(s.window->scene->window->number);
        windows.push_back(
            {s.window, shown != drawn.end() ? shown->second : drawable_gauges(session, *s.window),
             s.on_screen, within(s.on_screen, screen.screen)});
    }
    return lay_out_overlay(session, windows, true);
}

Result<PanelPictures> draw_panel_pictures(const PanelSession& session, const ScreenLayout& screen,
                                          bool overlay) {
    PanelPictures pictures;
    std::map<int, WindowPicture> plain;
    for (const LiveWindow& w : session.windows()) {
        if (w.scene->drawing == WindowDrawing::none) continue;
        auto picture = draw_window_picture(session, w);
        if (!picture) return picture.error();
        if (overlay) {
            auto marked = with_overlay(session, w, *picture);
            if (!marked) return marked.error();
            pictures.windows.emplace_back(w.scene->name, std::move(marked).value());
        } else {
            pictures.windows.emplace_back(w.scene->name, picture->image);
        }
        // The picture is moved away here, so this has to follow both uses above. Keeping the
        // unmarked one stops window labels from being scaled into the screen.
        if (w.open_at_start) plain.emplace(w.scene->window->number, std::move(picture).value());
    }
    std::map<int, const draw::Image*> shown;
    std::map<int, std::vector<bool>> drawn;
    for (const auto& [number, picture] : plain) {
        // Points into plain, which must stay unchanged until the screen is composed.
        shown[number] = &picture.image;
        drawn[number] = picture.drawn;
    }
    auto start = compose_screen(screen, shown);
    if (!start) return start.error();
    if (!overlay) {
        pictures.start = std::move(start).value();
        return pictures;
    }
    const OverlayLayout layout = screen_overlay(session, screen, drawn);
    {
        // Scoped so that the canvas is finished before with_key reads the image.
        draw::Canvas canvas(*start);
        draw_overlay(canvas, layout);
    }
    auto keyed = with_key(*start, layout);
    if (!keyed) return keyed.error();
    pictures.start = std::move(keyed).value();
    return pictures;
}

}  // namespace host::panel
