/*
 * Paints a window in two stages: draw_window_picture lays down the backdrop and the gauges, and
 * with_overlay adds outlines and labels to a copy of that picture. One flag per gauge line, in the
 * order of window.gauges, tells the second stage which gauges showed something. draw_window runs
 * both stages, or only the first when no overlay is wanted.
 */
#include "panel/window_renderer.h"

#include <utility>
#include <vector>

#include "draw/canvas.h"
#include "panel/overlay_layout.h"
#include "render/gauge_painter.h"

namespace host::panel {
namespace {

void struck_out(draw::Canvas& c, const Rect& r) {
    c.stroke(draw::Path()
                 .rectangle(r.x, r.y, r.width, r.height)
                 .line(r.x, r.y, r.x + r.width, r.y + r.height)
                 .line(r.x + r.width, r.y, r.x, r.y + r.height),
             {{0.9, 0.1, 0.1}, 2});
}

// The gauges over the background or plate; which of them showed.
std::vector<bool> draw_gauges(draw::Canvas& c, const PanelSession& session,
                              const LiveWindow& window) {
    draw_backdrop(c, *window.scene);
    std::vector<bool> drawn;
    // A later gauge is painted over an earlier one, so the order must stay. Each pass adds exactly
    // one flag, shown or not, which keeps drawn[i] matched to window.gauges[i].
    for (size_t id : window.gauges) {
        const LiveGauge& g = session.gauges()[id];
        bool shown = false;
        // The pose is asked for, and line->module dereferenced, only when the gauge says it is
        // drawn.
        if (g.drawn()) {
            const render::GaugePose pose = g.pose();
            shown = bool(render::draw_gauge(c, *g.line->module, pose, g.box.x, g.box.y, g.box.width,
                                            g.box.height));
        }
        // What the simulator cannot run is not there; what failed here is
        // struck out.
        if (!shown && g.state == NotRunning::stopped) struck_out(c, g.box);
        drawn.push_back(shown);
    }
    return drawn;
}

}  // namespace

void draw_backdrop(draw::Canvas& c, const SceneWindow& window) {
    if (window.drawing == WindowDrawing::background) {
        c.paint(*window.background);
        return;
    }
    // A window with neither a background nor a plate leaves the canvas untouched.
    if (window.drawing != WindowDrawing::plate) return;
    c.fill(window.plate_colour);
    // The grey of a window that names no colour is framed, so that it reads
    // as the tool's stand-in.
    if (window.window->background_color) return;
    const PixelSize size = window.geometry.pixels;
    // The frame is set in by one pixel on each side: in a picture 200 wide it runs from 1 to 199.
    c.stroke(draw::Path().rectangle(1, 1, size.width - 2, size.height - 2),
             {{0.25, 0.26, 0.28}, 2});
}

Result<WindowPicture> draw_window_picture(const PanelSession& session, const LiveWindow& window) {
    const SceneWindow& scene = *window.scene;
    const PixelSize size = scene.geometry.pixels;
    if (scene.drawing == WindowDrawing::none)
        return Error::in(session.scene().config_path(),
                         scene.name + " is not drawn: " + scene.not_drawn.value_or(""));
    auto picture = draw::Image::blank(size.width, size.height);
    if (!picture) return picture.error();
    std::vector<bool> drawn;
    {
        // The block ends the canvas's life before the image it draws on is moved out below.
        draw::Canvas canvas(*picture);
        drawn = draw_gauges(canvas, session, window);
    }
    return WindowPicture{std::move(picture).value(), std::move(drawn)};
}

Result<draw::Image> with_overlay(const PanelSession& session, const LiveWindow& window,
                                 const WindowPicture& picture) {
    // Drawing on a copy leaves the caller's picture without the overlay, so it can be used again.
    draw::Image image = picture.image;
    const Rect whole{0, 0, double(image.width()), double(image.height())};
    const OverlayWindow source{&window, picture.drawn, whole, whole};
    const OverlayLayout layout = lay_out_overlay(session, {&source, 1}, false);
    {
        // The canvas is gone again before with_key takes the image.
        draw::Canvas canvas(image);
        draw_overlay(canvas, layout);
    }
    return with_key(image, layout);
}

Result<draw::Image> draw_window(const PanelSession& session, const LiveWindow& window,
                                bool overlay) {
    auto picture = draw_window_picture(session, window);
    if (!picture) return picture.error();
    if (!overlay) return std::move(picture->image);
    return with_overlay(session, window, *picture);
}

}  // namespace host::panel
