#include "panel/panel_scene.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>
#include <system_error>

#include "core/nearest_name.h"
#include "formats/dib_bitmap.h"
#include "panel/alias_folder.h"
#include "panel/parameter_findings.h"
#include "panel/scene_kinds.h"

namespace host::panel {
namespace {

namespace fs = std::filesystem;

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::tolower((unsigned char)c));
    return out;
}

// The entry in `folder` named `name` in any case, the exact spelling first.
std::optional<fs::path> entry_in(const fs::path& folder, const std::string& name) {
    std::error_code error;
    if (fs::exists(folder / name, error)) return folder / name;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (lower(entry.path().filename().string()) == lower(name)) return entry.path();
    return std::nullopt;
}

// A path written in panel.cfg, relative to the panel folder, with
// backslashes as Windows writes them and each part in any case.
std::optional<fs::path> panel_file(const fs::path& folder, std::string written) {
    std::replace(written.begin(), written.end(), '\\', '/');
    fs::path at = folder;
    for (const fs::path& part : fs::path(written)) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            at /= part;
            continue;
        }
        auto found = entry_in(at, part.string());
        if (!found) return std::nullopt;
        at = *found;
    }
    return at;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : std::string(separator)) + p;
    return out;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string gauge_text(const GaugeEntry& entry) {
    return entry.module.text + (entry.gauge ? "!" + entry.gauge->text : "");
}

}  // namespace

Result<std::unique_ptr<PanelScene>> PanelScene::load(const SceneSource& source) {
    std::unique_ptr<PanelScene> scene(new PanelScene());
    std::error_code error;
    fs::path config = source.path;
    if (fs::is_directory(config, error)) {
        auto found = entry_in(config, "panel.cfg");
        if (!found) return Error::in(source.path, "the folder holds no panel.cfg");
        config = *found;
    }
    auto read = read_panel_file(config.string());
    if (!read) return read.error();
    scene->read_ = std::move(read).value();
    scene->config_path_ = config.string();
    scene->folder_ = config.parent_path().empty() ? "." : config.parent_path().string();
    scene->findings_ = scene->read_.findings;

    // An alias leads to another aircraft's panel: <aircraft root>/<alias>.
    if (const auto& alias = scene->read_.config.alias; alias && scene->config().windows.empty()) {
        const fs::path root = fs::path(scene->folder_).parent_path().parent_path();
        auto target = resolve_alias_folder(root.empty() ? "." : root, alias->text);
        if (!target) return target.error().within(scene->config_path_, "");
        SceneSource followed = source;
        followed.path = target->string();
        return load(followed);
    }

    std::vector<SearchPlace> places = {{scene->folder_, "panel folder"}};
    for (const std::string& folder : source.gauge_folders) places.push_back({folder, "--gauges"});
    if (source.tool_folder) places.push_back({*source.tool_folder, "beside panelhost"});
    std::vector<SearchPlace> distinct;
    for (const SearchPlace& place : places) {
        bool seen = std::any_of(distinct.begin(), distinct.end(), [&](const SearchPlace& d) {
            std::error_code same;
            return fs::equivalent(d.folder, place.folder, same);
        });
        if (!seen) distinct.push_back(place);
    }
    scene->resolve_modules(ModuleResolver(distinct));
    scene->match_gauges();
    scene->load_backgrounds();
    const std::vector<Finding> parameters =
        parameter_findings(scene->read_.config, scene->windows_);
    scene->findings_.insert(scene->findings_.end(), parameters.begin(), parameters.end());
    sort_findings(scene->findings_);
    return scene;
}

const SceneWindow* PanelScene::window(int number) const {
    for (const SceneWindow& w : windows_)
        if (w.window->number == number) return &w;
    return nullptr;
}

void PanelScene::resolve_modules(const ModuleResolver& resolver) {
    const PanelConfig& config = read_.config;
    for (int number : config.reading_order) {
        for (const GaugeEntry& entry : config.window(number)->gauges) {
            const std::string key = lower(entry.module.text);
            if (modules_.count(key)) continue;
            ModuleSearch search = resolver.find(entry.module.text);
            searches_.push_back(search);
            modules_[key] = nullptr;
            if (!search.found) {
                std::vector<std::string> known, folders;
                for (const SearchPlace& place : resolver.places()) {
                    folders.push_back(place.folder);
                    std::error_code e;
                    for (const auto& file : fs::directory_iterator(place.folder, e))
                        if (lower(file.path().extension().string()) == ".gau")
                            known.push_back(file.path().stem().string());
                }
                std::vector<std::string_view> names(known.begin(), known.end());
                std::string message =
                    "module \"" + entry.module.text + "\" not found: " +
                    (search.refused
                         ? *search.refused
                         : "no " + entry.module.text + ".gau, .dll, .cab or XML gauge folder in " +
                               join(folders, ", "));
                if (auto nearest = nearest_name(entry.module.text, names))
                    message += "; did you mean \"" + std::string(*nearest) + "\"?";
                findings_.push_back(config.finding_at(entry.module.at, Severity::error,
                                                      std::string(kinds::kModuleNotFound),
                                                      message));
                continue;
            }
            // XML gauges are found but not drawn.
            if (!holds_code(search.found->kind)) continue;
            std::vector<std::string> others;
            for (const ModuleFile& other : search.also_found) others.push_back(other.path);
            if (!others.empty())
                findings_.push_back(config.finding_at(
                    entry.module.at, Severity::warning, std::string(kinds::kModuleInTwoPlaces),
                    entry.module.text + ".gau is also in " + join(others, ", ") +
                        "; the simulator loads " + search.found->path + ", found first"));
            auto module = render::GaugeModule::load(search.found->path);
            if (!module) {
                findings_.push_back(config.finding_at(
                    entry.module.at, Severity::error, std::string(kinds::kModuleUnloadable),
                    "cannot load module \"" + entry.module.text + "\": " + module.error().text()));
                continue;
            }
            modules_[key] = std::move(module).value();
        }
    }
}

void PanelScene::match_gauges() {
    const PanelConfig& config = read_.config;
    for (int number : config.reading_order) {
        const PanelWindow& window = *config.window(number);
        SceneWindow scene_window{&window, window.section.text, nullptr, {}, {}};
        for (const GaugeEntry& entry : window.gauges) {
            SceneGauge gauge{&entry, modules_[lower(entry.module.text)].get(), nullptr,
                             entry.key.text};
            if (gauge.module) {
                const auto& gauges = gauge.module->records().gauges;
                if (entry.gauge) {
                    auto header = gauge.module->gauge(entry.gauge->text);
                    if (header)
                        gauge.header = *header;
                    else
                        findings_.push_back(config.finding_at(entry.gauge->at, Severity::error,
                                                              std::string(kinds::kGaugeNotInModule),
                                                              header.error().text()));
                } else if (gauges.size() == 1) {
                    gauge.header = &gauges.front();
                } else {
                    findings_.push_back(config.finding_at(
                        entry.module.at, Severity::error, std::string(kinds::kGaugeNotInModule),
                        gauge.module->file() + " holds " + std::to_string(gauges.size()) +
                            " gauges; name one as " + entry.module.text + "!Gauge"));
                }
            }
            scene_window.gauges.push_back(gauge);
        }
        windows_.push_back(std::move(scene_window));
    }
}

void PanelScene::load_backgrounds() {
    const PanelConfig& config = read_.config;
    for (SceneWindow& w : windows_) {
        std::optional<PixelSize> size;
        if (const BackgroundFile* file = w.window->background()) {
            auto found = panel_file(folder_, file->path.text);
            auto bitmap =
                found ? read_bmp_file(found->string())
                      : Result<DibBitmap>(Error::in((fs::path(folder_) / file->path.text).string(),
                                                    "no such file"));
            auto surface = bitmap ? render::surface_from_bitmap(*bitmap, found->string())
                                  : Result<render::Surface>(bitmap.error());
            if (surface) {
                w.background = std::move(surface).value();
                size = PixelSize{render::surface_width(w.background.get()),
                                 render::surface_height(w.background.get())};
            } else {
                findings_.push_back(config.finding_at(
                    file->path.at, Severity::error, std::string(kinds::kBackgroundUnreadable),
                    "background " + surface.error().text() + "; the window is drawn as a plate"));
            }
        }
        UnitsSize units;
        if (w.window->size_mm) {
            units.width = w.window->size_mm->width.value;
            if (w.window->size_mm->height) units.height = w.window->size_mm->height->value;
        }
        if (auto geometry = window_geometry(size, units)) w.geometry = *geometry;
    }
}

Result<WindowDrawing> PanelScene::draw_window(const SceneWindow& window,
                                              const std::map<uint32_t, double>& values,
                                              bool overlay) const {
    if (window.geometry.pixels.width <= 0)
        return Error::in(config_path_, window.name + " has no size to be drawn at (neither a " +
                                           "readable background nor size_mm=width,height)");
    WindowContent content{window.background.get(), window.geometry, {}};
    std::vector<const SceneGauge*> placed;
    for (const SceneGauge& g : window.gauges) {
        if (!g.header) continue;
        const GaugeEntry& e = *g.entry;
        PlacedGauge p{g.module,          g.header, {}, double(e.x.value),
                      double(e.y.value), {},       {}, g.label};
        if (e.parameters) p.inputs.parameters = e.parameters->text;
        p.inputs.values = values;
        if (e.width) p.w = e.width->value;
        if (e.height) p.h = e.height->value;
        content.gauges.push_back(p);
        placed.push_back(&g);
    }
    auto picture = panel::draw_window(content, overlay);
    if (!picture) return picture.error();
    WindowDrawing drawing{std::move(picture).value(), {}};
    const PanelConfig& config = read_.config;
    for (const GaugeProblem& problem : drawing.picture.problems) {
        const GaugeEntry& e = *placed[problem.gauge]->entry;
        drawing.findings.push_back(
            config.finding_at(e.key.at, Severity::error, std::string(kinds::kGaugeFailed),
                              gauge_text(e) + " could not be drawn: " + problem.error.text()));
    }
    for (const CoveredClick& covered : drawing.picture.covered) {
        const GaugeEntry& e = *placed[covered.gauge]->entry;
        const GaugeEntry& over = *placed[covered.covered_by]->entry;
        drawing.findings.push_back(config.finding_at(
            e.key.at, Severity::warning, std::string(kinds::kClickCovered),
            "the click area of " + e.key.text + " (" + gauge_text(e) + ") is " +
                number(std::round(covered.share * 100)) + "% covered by " + over.key.text + " (" +
                gauge_text(over) + ", line " + std::to_string(over.key.at.line) +
                "), drawn later on top of it"));
    }
    sort_findings(drawing.findings);
    return drawing;
}

}  // namespace host::panel
