/*
 * Each step hands the first failure back as an error, so a call that succeeds has done all its
 * work. The session from load_scene is passed to measured_window, and the window found there goes
 * with that same session into draw_frame, which uses the window's ids as indexes into the
 * session's gauges. draw_dial needs only a module from load_module.
 */
#include "panel_work.h"

#include "draw/png.h"
#include "formats/dib_bitmap.h"
#include "panel_cases.h"
#include "render/gauge_painter.h"
#include "render/gauge_pose.h"
#include "panel/window_renderer.h"
#include "vocabulary/value_tokens.h"

namespace bench::panel {

namespace render = host::render;
using host::vocabulary::kTokenAirspeed;

host::Result<std::unique_ptr<render::GaugeModule>> load_module(const Places& places,
                                                               const std::string& name) {
    // `name` carries neither folder nor extension: "Tavelin_Oil" with dist "dist" opens
    // dist/Tavelin_Oil.gau.
    return render::GaugeModule::load(places.dist + "/" + name + ".gau");
}

// Lookup, pose and size are redone on every call, so they count towards its cost; the picture is
// dropped and only success or failure returned.
host::Status draw_dial(render::GaugeModule& module, double knots) {
    auto header = module.gauge(kDialGauge);
    if (!header) return header.error();
    auto pose = render::pose_gauge(module, **header, {std::nullopt, {{kTokenAirspeed, knots}}});
    if (!pose) return pose.error();
    auto size = render::gauge_size(module, *pose);
    if (!size) return size.error();
    auto picture = render::render_gauge(module, *pose, *size);
    if (!picture) return picture.error();
    return {};
}

host::Result<std::unique_ptr<host::panel::PanelSession>> load_scene(const Places& places) {
    auto scene = host::panel::PanelScene::load({places.panel, {places.dist}, {}});
    if (!scene) return scene.error();
    return host::panel::PanelSession::start(std::move(scene).value());
}

// On success the pointer is never null, but it is borrowed: the session must outlive it.
host::Result<const host::panel::LiveWindow*> measured_window(
    const host::panel::PanelSession& session) {
    const host::panel::LiveWindow* window = session.window(kWindow);
    if (!window)
        return host::Error::in(session.scene().config_path(),
                               "no window " + std::to_string(kWindow));
    return window;
}

// An error part way leaves the needles already moved at their new value in the session.
host::Status draw_frame(host::panel::PanelSession& session, const host::panel::LiveWindow& window,
                        double knots, bool overlay, const std::string* png) {
    for (size_t id : window.gauges) {
        const host::panel::LiveGauge& g = session.gauges()[id];
        // A gauge that does not run would make the frame cheaper, not faster.
        if (!g.running())
            return host::Error::in(session.scene().config_path(),
                                   g.line->label + " is not running");
        // Counted by index because set_needle takes the needle's position within its gauge;
        // needles with another source token keep their value.
        for (size_t n = 0; n < g.needles.size(); ++n)
            if (g.needles[n].needle->source.token == kTokenAirspeed)
                if (auto moved = session.set_needle(id, n, knots); !moved) return moved.error();
    }
    // Drawn once, after the last needle has moved; a null `png` leaves out the encoding and the
    // file write.
    auto drawn = host::panel::draw_window(session, window, overlay);
    if (!drawn) return drawn.error();
    if (png) return host::draw::write_png(*drawn, *png);
    return {};
}

host::Status decode_and_write(const std::string& bmp, const std::string& png) {
    auto bitmap = host::read_bmp_file(bmp);
    if (!bitmap) return bitmap.error();
    return host::draw::write_png(*bitmap, png);
}

host::Result<std::string> background_path(const host::panel::PanelSession& session,
                                          const host::panel::LiveWindow& window) {
    if (!window.scene->background_file)
        return host::Error::in(session.scene().config_path(),
                               window.scene->name + " has no readable background");
    // Returned as a copy, so the path stays usable after the session is gone.
    return *window.scene->background_file;
}

}  // namespace bench::panel
