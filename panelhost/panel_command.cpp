// panelhost panel: loads a panel folder as the simulator would (its
// panel.cfg, the modules it names, the windows' backgrounds), reports what
// is wrong with the lines where it is, shows which button opens which
// window, and with -o draws every window and the screen as the flight
// starts.
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands.h"
#include "exit_status.h"
#include "formats/png_writer.h"
#include "panel/panel_scene.h"
#include "panel/start_screen.h"
#include "panel/window_graph.h"
#include "platform/program_folder.h"
#include "render/value_settings.h"
#include "vocabulary/window_idents.h"

namespace panelhost {
namespace {

namespace fs = std::filesystem;
namespace panel = host::panel;
using nlohmann::json;

struct PanelOptions {
    std::string panel;
    std::string output;
    std::vector<std::string> gauge_folders;
    std::vector<std::string> values;
    bool json = false;
    bool overlay = false;
};

// The folder panelhost itself was started from: an installed panelhost
// lies in dist/ beside the modules.
std::optional<std::string> tool_folder() {
    const auto folder = host::program_folder();
    if (!folder) return std::nullopt;
    return folder->string();
}

json finding_json(const panel::Finding& f) {
    return {{"file", f.file},     {"line", f.line},
            {"column", f.column}, {"severity", panel::severity_name(f.severity)},
            {"kind", f.kind},     {"message", f.message}};
}

host::Status run(const PanelOptions& options, int& status) {
    std::map<uint32_t, double> values;
    for (const std::string& text : options.values) {
        auto setting = host::render::parse_value_setting(text);
        if (!setting) return host::Error::plain("--value " + setting.error().message);
        values[setting->token] = setting->number;
    }
    auto loaded = panel::PanelScene::load({options.panel, options.gauge_folders, tool_folder()});
    if (!loaded) return loaded.error();
    const panel::PanelScene& scene = **loaded;
    if (!options.output.empty()) {
        std::error_code error;
        fs::create_directories(options.output, error);
        if (!fs::is_directory(options.output))
            return host::Error::in(options.output, "cannot make the output folder");
    }

    std::vector<panel::Finding> findings = scene.findings();
    const panel::WindowGraph graph = panel::window_graph(scene);
    findings.insert(findings.end(), graph.findings.begin(), graph.findings.end());

    json report = {{"panel", scene.config_path()},
                   {"modules", json::array()},
                   {"windows", json::array()},
                   {"buttons", json::array()}};
    std::ostream& out = std::cout;
    if (!options.json) out << scene.config_path() << ": " << scene.windows().size() << " windows\n";
    if (!options.json) out << "modules:\n";
    for (const panel::ModuleSearch& s : scene.module_searches()) {
        report["modules"].push_back({{"module", s.module},
                                     {"tried", s.tried},
                                     {"found", s.found ? json(*s.found) : json(nullptr)},
                                     {"also_found", s.also_found}});
        if (options.json) continue;
        out << "  " << s.module << ": " << (s.found ? *s.found : "NOT FOUND") << "\n";
        for (const std::string& path : s.tried) {
            std::error_code error;
            const bool won = s.found && fs::equivalent(path, *s.found, error);
            out << "    tried " << path << (won ? "  <- loaded" : "") << "\n";
        }
    }

    std::map<int, host::render::Surface> pictures;
    if (!options.json) out << "windows:\n";
    for (const panel::SceneWindow& w : scene.windows()) {
        const int32_t ident = panel::window_ident(*w.window);
        const bool hidden = graph.hidden_at_start.count(w.window->number) > 0;
        json entry = {{"section", w.name},
                      {"ident", ident},
                      {"title", w.window->title ? json(w.window->title->text) : json(nullptr)},
                      {"visible_at_start", !hidden},
                      {"width", w.geometry.pixels.width},
                      {"height", w.geometry.pixels.height},
                      {"gauges", json::array()}};
        // Every window is drawn, also without -o: drawing runs the gauges'
        // code and finds the click areas that later gauges cover.
        std::string picture_path;
        if (w.geometry.pixels.width > 0) {
            auto drawn = scene.draw_window(w, values, options.overlay);
            if (!drawn) return drawn.error();
            findings.insert(findings.end(), drawn->findings.begin(), drawn->findings.end());
            if (!options.output.empty()) {
                picture_path = (fs::path(options.output) / (w.name + ".png")).string();
                if (auto written = host::write_png(drawn->picture.picture.get(), picture_path);
                    !written)
                    return written;
                entry["picture"] = picture_path;
            }
            for (size_t i = 0, placed = 0; i < w.gauges.size(); ++i) {
                if (!w.gauges[i].header) continue;
                const auto& g = drawn->picture.gauges[placed++];
                if (g)
                    entry["gauges"].push_back(
                        {{"key", w.gauges[i].label},
                         {"gauge", w.gauges[i].header->gauge_name},
                         {"rect", {g->rect.x, g->rect.y, g->rect.width, g->rect.height}}});
            }
            pictures[w.window->number] = std::move(drawn->picture.picture);
        }
        report["windows"].push_back(entry);
        if (options.json) continue;
        out << "  " << w.name << " " << host::vocabulary::window_ident_label(ident);
        if (w.window->title) out << " \"" << w.window->title->text << "\"";
        out << ", " << w.geometry.pixels.width << " x " << w.geometry.pixels.height << ", "
            << w.gauges.size() << " gauges, " << (hidden ? "hidden" : "shown") << " at start";
        if (!picture_path.empty()) out << " -> " << picture_path;
        out << "\n";
    }

    if (!options.json) out << "buttons:\n";
    for (const panel::ButtonEffects& b : graph.buttons) {
        const std::string text = panel::describe(b);
        report["buttons"].push_back({{"window", b.window->name},
                                     {"key", b.gauge->label},
                                     {"gauge", b.gauge->header->gauge_name},
                                     {"line", b.gauge->entry->key.at.line},
                                     {"does", text}});
        if (!options.json)
            out << "  " << b.window->name << " " << b.gauge->label << " "
                << b.gauge->header->gauge_name << ": " << text << "\n";
    }

    if (!options.output.empty()) {
        const panel::ScreenLayout layout = panel::start_screen_layout(scene, graph.hidden_at_start);
        std::map<int, cairo_surface_t*> shown;
        for (auto& [number, picture] : pictures) shown[number] = picture.get();
        auto screen = panel::compose_screen(layout, shown);
        if (!screen) return screen.error();
        const std::string path = (fs::path(options.output) / "start.png").string();
        if (auto written = host::write_png(screen->get(), path); !written) return written;
        report["start_picture"] = path;
        if (!options.json) {
            out << "at start (" << layout.screen.width << " x " << layout.screen.height << "):";
            for (const panel::ScreenWindow& w : layout.windows) out << " " << w.window->name;
            out << " -> " << path << "\n";
        }
    }

    panel::sort_findings(findings);
    report["findings"] = json::array();
    int counted = 0;
    for (const panel::Finding& f : findings) {
        report["findings"].push_back(finding_json(f));
        if (f.severity != panel::Severity::note) ++counted;
    }
    if (options.json) {
        out << report.dump(2) << "\n";
    } else {
        out << findings.size() << (findings.size() == 1 ? " finding" : " findings") << "\n";
        for (const panel::Finding& f : findings) out << panel::format_finding(f);
    }
    status = counted > 0 ? kFindings : kNothingFound;
    return {};
}

}  // namespace

void add_panel_command(CLI::App& app, int& status) {
    auto options = std::make_shared<PanelOptions>();
    auto* command = app.add_subcommand(
        "panel",
        "Load a panel folder as the simulator would: report its problems with their lines, show "
        "which button opens which window, and draw every window.");
    command->add_option("panel", options->panel, "the panel folder, or its panel.cfg")->required();
    command->add_option("-o,--output", options->output,
                        "draw each window into DIR/<section>.png and the screen at start into "
                        "DIR/start.png");
    command
        ->add_option("--gauges", options->gauge_folders,
                     "a folder of modules, looked in after the panel folder (repeatable)")
        ->allow_extra_args(false);
    command
        ->add_option("--value", options->values,
                     "NAME=V: the simulator value the needles read (name or token number)")
        ->allow_extra_args(false);
    command->add_flag("--json", options->json, "the report as JSON");
    command->add_flag("--overlay", options->overlay,
                      "outline every mouse rectangle with its tooltip in the pictures");
    command->callback([options, &status] {
        if (auto done = run(*options, status); !done) {
            std::cerr << "panelhost panel: " << done.error().text() << "\n";
            status = kBadInput;
        }
    });
}

}  // namespace panelhost
