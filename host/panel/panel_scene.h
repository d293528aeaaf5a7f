// A panel loaded as the simulator loads it before the flight starts: its
// panel.cfg read, every module its gauge lines name found and loaded once
// (the virtual cockpit's too), each gauge line matched to a gauge of its
// module, each window's background decoded and how it is drawn decided.
// Problems found on the way are findings at the line and column they
// concern; only a panel that cannot be read at all is an error. No gauge
// has been set up yet: a PanelSession (panel_session.h) runs the scene.
//
//     auto scene = PanelScene::load({"aircraft/panel", {"dist"}, {}});
//     for (const SceneWindow& w : (*scene)->windows()) ... w.gauges ...
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/panel_config.h"
#include "config/panel_document.h"
#include "core/result.h"
#include "draw/image.h"
#include "panel/module_resolver.h"
#include "panel/window_layout.h"
#include "render/gauge_module.h"

namespace host::panel {

struct SceneSource {
    std::string path;                        // a panel folder, or the panel.cfg in it
    std::vector<std::string> gauge_folders;  // looked in after the panel folder, in order
    std::optional<std::string> tool_folder;  // looked in last: where panelhost itself lies
    // Maps the modules one after another from this address up, each at the
    // first multiple of 64 KiB past the one before, instead of wherever the
    // system has room; 0 lets the system choose. What the scene says of its
    // modules is the same at any address.
    uint32_t map_from = 0;
};

struct SceneGauge {
    const GaugeEntry* entry = nullptr;
    render::GaugeModule* module = nullptr;      // null when not found or not loadable
    const GaugeHeaderRecord* header = nullptr;  // null when the module has no such gauge
    std::string label;                          // "gauge03"
    const ModuleSearch* search = nullptr;       // where its module was looked for
    // An XML gauge of the module's folder or cabinet, which is found but
    // not drawn: its name as the module holds it.
    std::optional<std::string> xml_gauge;
};

// How a window is drawn: over its background bitmap, as a plate of its
// size_mm (no background can be read), or not at all (nothing gives it a
// size).
enum class WindowDrawing { background, plate, none };

// A plate is filled with the window's background_color=, this grey without
// one (the tool's assumption: how the simulator fills a window without a
// bitmap is not documented); pure black leaves it see-through, as in a
// bitmap.
inline constexpr draw::Colour kPlateGrey{0.42, 0.43, 0.45};

struct SceneWindow {
    const PanelWindow* window = nullptr;
    std::string name;                            // the section as written: "Window00"
    std::optional<draw::Image> background;       // none: drawn as a plate
    std::optional<std::string> background_file;  // the bitmap's path, when found
    WindowGeometry geometry;
    std::vector<SceneGauge> gauges;  // every gauge line the reader took, in file order
    WindowDrawing drawing = WindowDrawing::none;
    draw::Colour plate_colour = kPlateGrey;
    std::optional<std::string> not_drawn;  // why nothing gives it a size
};

// A [VCockpitNN] section: its gauge lines matched to their modules as a
// window's are, and not drawn.
struct SceneCockpit {
    const VirtualCockpit* cockpit = nullptr;
    std::string name;  // the section as written: "VCockpit01"
    std::vector<SceneGauge> gauges;
};

class PanelScene {
  public:
    static Result<std::unique_ptr<PanelScene>> load(const SceneSource& source);
    PanelScene(const PanelScene&) = delete;
    PanelScene& operator=(const PanelScene&) = delete;

    const std::string& config_path() const { return config_path_; }
    const std::string& folder() const { return folder_; }
    const PanelConfig& config() const { return document_->config(); }
    // The panel.cfg as read, byte for byte, for edits and fixes.
    const PanelDocument& document() const { return *document_; }
    // The reader's findings and those of loading the scene, by line.
    const std::vector<Finding>& findings() const { return findings_; }
    // Each module the panel names, with where it was looked for.
    const std::vector<ModuleSearch>& module_searches() const { return searches_; }
    // The windows the simulator loads, in reading order.
    const std::vector<SceneWindow>& windows() const { return windows_; }
    const SceneWindow* window(int number) const;
    // The virtual cockpits, in file order.
    const std::vector<SceneCockpit>& cockpits() const { return cockpits_; }
    // Every module loaded, in the order the panel first names them.
    std::vector<render::GaugeModule*> modules() const;
    // Every file whose change changes the scene: the panel.cfg, the
    // backgrounds and the module files as found, and where a module not
    // found would be looked for.
    std::vector<std::string> inputs() const;

  private:
    PanelScene() = default;
    void resolve_modules(const ModuleResolver& resolver, uint32_t map_from);
    void match_gauges();
    // A gauge line of the section (a window's or a virtual cockpit's, as
    // written), matched to its module's gauge; its fixes edit that section.
    SceneGauge match_gauge(const std::string& section, const GaugeEntry& entry);
    void match_xml_gauge(const std::string& section, SceneGauge& gauge);
    Finding gauge_not_found(const std::string& section, const GaugeEntry& entry,
                            const ModuleRecords& records, const Error& error) const;
    void load_backgrounds();

    std::string config_path_;
    std::string folder_;
    std::optional<PanelDocument> document_;
    std::vector<Finding> findings_;
    std::vector<ModuleSearch> searches_;
    std::map<std::string, std::unique_ptr<render::GaugeModule>>
        modules_;  // by module_key: any case, either separator
    std::vector<render::GaugeModule*> module_order_;
    std::vector<SceneWindow> windows_;
    std::vector<SceneCockpit> cockpits_;
};

}  // namespace host::panel
