// A panel loaded to be drawn and explored: its panel.cfg read, every module
// its gauge lines name found and loaded once, each gauge line matched to a
// gauge of its module, each window's background decoded. Problems found on
// the way are findings at the line and column they concern; only a panel
// that cannot be read at all is an error.
//
// Drawing a window runs its gauges' code again with the values given, so a
// preview can load a panel once and redraw a window per needle value.
//
//     auto scene = PanelScene::load({"aircraft/panel", {"dist"}, {}});
//     for (const SceneWindow& w : (*scene)->windows())
//         auto drawn = (*scene)->draw_window(w, {{61, 100.0}}, false);
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "panel/module_resolver.h"
#include "panel/panel_config.h"
#include "panel/window_layout.h"
#include "panel/window_renderer.h"
#include "render/gauge_module.h"
#include "render/surface.h"

namespace host::panel {

struct SceneSource {
    std::string path;                        // a panel folder, or the panel.cfg in it
    std::vector<std::string> gauge_folders;  // looked in after the panel folder, in order
    std::optional<std::string> tool_folder;  // looked in last: where panelhost itself lies
};

struct SceneGauge {
    const GaugeEntry* entry = nullptr;
    render::GaugeModule* module = nullptr;      // null when not found or not loadable
    const GaugeHeaderRecord* header = nullptr;  // null when the module has no such gauge
    std::string label;                          // "gauge03"
};

struct SceneWindow {
    const PanelWindow* window = nullptr;
    std::string name;            // the section as written: "Window00"
    render::Surface background;  // null: drawn as a plate
    WindowGeometry geometry;
    std::vector<SceneGauge> gauges;  // every gauge line the reader took, in file order
};

struct WindowDrawing {
    WindowPicture picture;
    std::vector<Finding> findings;  // gauges whose code failed, covered click areas
};

class PanelScene {
  public:
    static Result<std::unique_ptr<PanelScene>> load(const SceneSource& source);
    PanelScene(const PanelScene&) = delete;
    PanelScene& operator=(const PanelScene&) = delete;

    const std::string& config_path() const { return config_path_; }
    const std::string& folder() const { return folder_; }
    const PanelConfig& config() const { return read_.config; }
    // The reader's findings and those of loading the scene, by line.
    const std::vector<Finding>& findings() const { return findings_; }
    // Each module the panel names, with where it was looked for.
    const std::vector<ModuleSearch>& module_searches() const { return searches_; }
    // The windows the simulator loads, in reading order.
    const std::vector<SceneWindow>& windows() const { return windows_; }
    const SceneWindow* window(int number) const;

    // The window with its gauges posed for these values (token -> value).
    Result<WindowDrawing> draw_window(const SceneWindow& window,
                                      const std::map<uint32_t, double>& values, bool overlay) const;

  private:
    PanelScene() = default;
    void resolve_modules(const ModuleResolver& resolver);
    void match_gauges();
    void load_backgrounds();

    std::string config_path_;
    std::string folder_;
    PanelRead read_;
    std::vector<Finding> findings_;
    std::vector<ModuleSearch> searches_;
    std::map<std::string, std::unique_ptr<render::GaugeModule>> modules_;  // by lower-case name
    std::vector<SceneWindow> windows_;
};

}  // namespace host::panel
