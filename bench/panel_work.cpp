#include "panel_work.h"

#include "formats/dib_bitmap.h"
#include "formats/png_writer.h"
#include "panel_cases.h"
#include "render/gauge_painter.h"
#include "render/gauge_pose.h"
#include "vocabulary/value_tokens.h"

namespace bench::panel {

namespace render = host::render;
using host::vocabulary::kTokenAirspeed;

host::Result<std::unique_ptr<render::GaugeModule>> load_module(const Places& places,
                                                               const std::string& name) {
    return render::GaugeModule::load(places.dist + "/" + name + ".gau");
}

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

host::Result<std::unique_ptr<host::panel::PanelScene>> load_scene(const Places& places) {
    return host::panel::PanelScene::load({places.panel, {places.dist}, {}});
}

host::Result<const host::panel::SceneWindow*> measured_window(
    const host::panel::PanelScene& scene) {
    const host::panel::SceneWindow* window = scene.window(kWindow);
    if (!window)
        return host::Error::in(scene.config_path(), "no window " + std::to_string(kWindow));
    return window;
}

host::Status draw_frame(const host::panel::PanelScene& scene,
                        const host::panel::SceneWindow& window, double knots, bool overlay,
                        const std::string* png) {
    auto drawn = scene.draw_window(window, {{kTokenAirspeed, knots}}, overlay);
    if (!drawn) return drawn.error();
    // A gauge that could not be drawn would make the frame cheaper, not faster.
    for (const host::panel::Finding& finding : drawn->findings)
        if (finding.severity == host::panel::Severity::error)
            return host::Error::in(scene.config_path(), finding.message);
    if (png) return host::write_png(drawn->picture.picture.get(), *png);
    return {};
}

host::Status decode_and_write(const std::string& bmp, const std::string& png) {
    auto bitmap = host::read_bmp_file(bmp);
    if (!bitmap) return bitmap.error();
    return host::write_png(*bitmap, png);
}

host::Result<std::string> background_path(const host::panel::PanelScene& scene,
                                          const host::panel::SceneWindow& window) {
    const host::panel::BackgroundFile* file = window.window->background();
    if (!file || !window.background)
        return host::Error::in(scene.config_path(), window.name + " has no readable background");
    return scene.folder() + "/" + file->path.text;
}

}  // namespace bench::panel
