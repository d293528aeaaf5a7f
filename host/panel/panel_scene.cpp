/*
 * Reads a panel.cfg, follows an alias to another panel where the file has no windows of its own,
 * and builds the scene in three passes over the one config. The first pass loads each named module
 * once, the second ties every gauge line to a gauge in those modules, and the third decodes
 * backgrounds and settles how each window is drawn. Windows and gauges hold plain pointers into
 * the document, the searches and the modules, all owned by the scene, so the passes must run in
 * that order and the earlier lists must not change afterwards. A config or alias target that
 * cannot be read ends the load with an error; other problems are collected as findings and the
 * load goes on.
 */
#include "panel/panel_scene.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "config/text_columns.h"
#include "core/ascii_case.h"
#include "core/folder_entry.h"
#include "core/nearest_name.h"
#include "core/utf8_path.h"
#include "formats/dib_bitmap.h"
#include "panel/alias_folder.h"
#include "panel/config_file.h"
#include "panel/gauge_name_check.h"
#include "panel/scene_kinds.h"

namespace host::panel {
namespace {

namespace fs = std::filesystem;

// A path written in panel.cfg, relative to the panel folder, with
// backslashes as Windows writes them and each part in any case.
std::optional<fs::path> panel_file(const fs::path& folder, std::string written) {
    // With "Texture\Main.bmp" the loop looks for "Texture" in the folder, then for "Main.bmp" in
    // whatever spelling of it was found. An empty name runs no step and gives back the folder
    // itself.
    std::replace(written.begin(), written.end(), '\\', '/');
    fs::path at = folder;
    for (const fs::path& part : path_of(written)) {
        if (part.empty() || part == ".") continue;
        // A step up is appended as it stands, without a lookup, so the returned path may still
        // hold "..".
        if (part == "..") {
            at /= part;
            continue;
        }
        auto found = entry_in_any_case(at, utf8_of(part));
        // One missing part ends the search, since nothing below it could be looked up.
        if (!found) return std::nullopt;
        at = *found;
    }
    return at;
}

// The fix of a gauge line's module or gauge name, in a window or a virtual
// cockpit (its section as written): the name that is clearly nearest.
Fix name_fix(const std::string& section, const GaugeEntry& entry, GaugeField field,
             const std::string& written, std::string_view nearest) {
    // The edit finds its line by section and key, and carries the name now written beside the new
    // one.
    return Fix{{SetGaugeField{section, entry.key.text, field, Expected::value(written),
                              std::string(nearest), std::nullopt}}};
}

// Two names of one module: in any case, with either separator.
std::string module_key(std::string_view module) {
    // "Dist/Fuel" and "dist\fuel" both give "dist\fuel". Only ASCII letters are folded. Every
    // access to modules_ must go through this key, or one module would count as two.
    std::string key = ascii_lowercase(module);
    std::replace(key.begin(), key.end(), '/', '\\');
    return key;
}

// A plate's colour: background_color= (values held to 0 to 255), pure
// black see-through.
draw::Colour plate_colour(const Color& c) {
    // 300 becomes 1.0 and -5 becomes 0. The clamp comes before the test for black, so a colour of
    // three negative values is see-through as well; comparing with 0 is exact, because 0 / 255.0
    // is exactly 0.
    auto part = [](const IntAt& v) { return std::clamp(v.value, 0, 255) / 255.0; };
    const draw::Colour colour{part(c.red), part(c.green), part(c.blue)};
    const bool black = colour.r == 0 && colour.g == 0 && colour.b == 0;
    return {colour.r, colour.g, colour.b, black ? 0.0 : 1.0};
}

// The separator goes in only once there is text before it: "a" and "b" with ", " give "a, b", and
// no parts give an empty string.
std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : std::string(separator)) + p;
    return out;
}

}  // namespace

Result<std::unique_ptr<PanelScene>> PanelScene::load(const SceneSource& source) {
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<PanelScene> scene(new PanelScene());
    auto file = config_file_of(source.path);
    if (!file) return file.error();
    const fs::path config = path_of(*file);
    auto bytes = read_panel_bytes(*file, *file);
    if (!bytes) return bytes.error();
    auto document = PanelDocument::read(std::move(bytes).value(), *file);
    if (!document) return document.error();
    scene->document_ = std::move(document).value();
    scene->config_path_ = *file;
    // A bare "panel.cfg" has no parent path; "." stands for it, so that the folder can still be
    // searched and joined to other paths.
    scene->folder_ = config.parent_path().empty() ? "." : utf8_of(config.parent_path());
    scene->findings_ = scene->document_->read().findings;

    // An alias leads to another aircraft's panel: <aircraft root>/<alias>.
    if (const auto& alias = scene->config().alias; alias && scene->config().windows.empty()) {
        // Two steps up: from "Aircraft/b/panel" past "Aircraft/b" to "Aircraft", where the alias
        // is then resolved.
        const fs::path root = path_of(scene->folder_).parent_path().parent_path();
        auto target = resolve_alias_folder(root.empty() ? "." : root, alias->text);
        if (!target) return target.error().within(scene->config_path_, "");
        // The scene begun here is dropped with its findings, and the target is loaded afresh with
        // the same gauge folders, tool folder and map address. A target that is itself only an
        // alias is followed in the same way.
        SceneSource followed = source;
        followed.path = utf8_of(*target);
        return load(followed);
    }

    // The order is the precedence: a module in the panel folder wins over one of the same name in
    // a later place.
    std::vector<SearchPlace> places = {{scene->folder_, "panel folder"}};
    for (const std::string& folder : source.gauge_folders) places.push_back({folder, "--gauges"});
    if (source.tool_folder) places.push_back({*source.tool_folder, "beside panelhost", true});
    std::vector<SearchPlace> distinct;
    for (const SearchPlace& place : places) {
        // Folders are compared as the file system knows them, so "dist" and "./dist" are one place
        // and the earlier entry stays. Listed twice, one file could be taken for two copies of a
        // module. Where the comparison fails, as for folders that do not exist, the answer is
        // false and the place is kept.
        bool seen = std::any_of(distinct.begin(), distinct.end(), [&](const SearchPlace& d) {
            std::error_code same;
            return fs::equivalent(path_of(d.folder), path_of(place.folder), same);
        });
        if (!seen) distinct.push_back(place);
    }
    // Matching reads modules_ and searches_ and keeps pointers into them, so every module must be
    // resolved first; the backgrounds are then filled into the windows that matching creates.
    scene->resolve_modules(ModuleResolver(distinct), source.map_from);
    scene->match_gauges();
    scene->load_backgrounds();
    sort_findings(scene->findings_);
    return scene;
}

// Looks by number, as a window's place in windows_ follows the reading order and need not equal
// its number. Null when no loaded window has it.
const SceneWindow* PanelScene::window(int number) const {
    for (const SceneWindow& w : windows_)
        if (w.window->number == number) return &w;
    return nullptr;
}

void PanelScene::resolve_modules(const ModuleResolver& resolver, uint32_t map_from) {
    constexpr uint64_t kGranule = 0x10000;  // where Windows places any mapping
    const PanelConfig& config = this->config();
    // Kept in 64 bits so that adding image sizes cannot wrap round to a low address; it is held to
    // the 32-bit range only where it is used.
    uint64_t map_at = map_from;
    // The windows' gauge lines in reading order, then the virtual cockpits',
    // each with its section as written.
    std::vector<std::pair<const std::string*, const GaugeEntry*>> entries;
    for (int number : config.reading_order) {
        // Each number in reading_order must name a window of the config, as the result is
        // dereferenced unchecked.
        const PanelWindow& window = *config.window(number);
        for (const GaugeEntry& entry : window.gauges)
            entries.emplace_back(&window.section.text, &entry);
    }
    for (const VirtualCockpit& cockpit : config.cockpits)
        for (const GaugeEntry& entry : cockpit.gauges)
            entries.emplace_back(&cockpit.section.text, &entry);
    // Only the first line to name a module does the work below, so a module used by a window and a
    // virtual cockpit has its findings on the window's line.
    for (const auto& [section, line] : entries) {
        const GaugeEntry& entry = *line;
        const std::string key = module_key(entry.module.text);
        // Tests for the key and not for a module: a null entry means the module was already tried
        // without one being loaded, and keeps it from being searched for and reported again.
        if (modules_.count(key)) continue;
        ModuleSearch search = resolver.find(entry.module.text);
        searches_.push_back(search);
        // Entered before any of the exits below, so that a module not found, made of XML or not
        // loadable still leaves its null.
        modules_[key] = nullptr;
        if (!search.found) {
            // Names to suggest come from the .gau files alone, in all the places searched. A
            // folder that cannot be opened gives an empty listing through the error code and adds
            // none.
            std::vector<std::string> known, folders;
            for (const SearchPlace& place : resolver.places()) {
                folders.push_back(place.folder);
                std::error_code e;
                for (const auto& file : fs::directory_iterator(path_of(place.folder), e))
                    if (equal_ignoring_case(utf8_of(file.path().extension()), ".gau"))
                        known.push_back(utf8_of(file.path().stem()));
            }
            // In byte order, so that of two names as near the first
            // is the same on every file system.
            std::sort(known.begin(), known.end());
            // These views point into the strings of known, which must not be sorted or added to
            // from here on.
            std::vector<std::string_view> names(known.begin(), known.end());
            std::string message = "module \"" + entry.module.text + "\" not found: " +
                                  (search.refused ? *search.refused
                                                  : "no " + entry.module.text +
                                                        ".gau, .dll, .cab or XML gauge folder in " +
                                                        join(folders, ", "));
            const auto nearest = nearest_name(entry.module.text, names);
            if (nearest) message += "; did you mean \"" + std::string(*nearest) + "\"?";
            Finding finding = config.finding_at(entry.module.at, Severity::error,
                                                std::string(kinds::kModuleNotFound), message);
            // The message may suggest any near name, but a fix edits the file, so it needs a
            // clearly nearest one, and a name that was looked for at all.
            if (nearest && !search.refused && clearly_nearest_name(entry.module.text, names))
                finding.fix =
                    name_fix(*section, entry, GaugeField::module, entry.module.text, *nearest);
            findings_.push_back(std::move(finding));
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
        // The upper limit works out as 0xFFFF0000, the last multiple of 64 KiB that fits in 32
        // bits. An address of 0 passes through unchanged and leaves the choice to the system.
        auto module = render::GaugeModule::load(
            search.found->path,
            {.map_at = uint32_t(std::min<uint64_t>(map_at, UINT32_MAX - kGranule + 1))});
        // Rounds the end of the image up to the next granule: an image of 0x23400 bytes at
        // 0x10000000 ends at 0x10023400, so the next goes to 0x10030000. A module that failed to
        // load takes no room, and an address of 0 stays 0.
        if (module && map_at)
            map_at =
                (map_at + (*module)->image().image_size() + kGranule - 1) / kGranule * kGranule;
        if (!module) {
            findings_.push_back(config.finding_at(
                entry.module.at, Severity::error, std::string(kinds::kModuleUnloadable),
                "cannot load module \"" + entry.module.text + "\": " + module.error().text()));
            continue;
        }
        // Such a module gets a note and is still kept below, so its gauges are matched like any
        // others.
        if (!(*module)->runnable()) {
            Finding& note = findings_.emplace_back(config.finding_at(
                entry.module.at, Severity::note, std::string(kinds::kModuleNotRun),
                search.found->path + " is read without running any of its code: it imports " +
                    (*module)->image().imported_library_names() +
                    ", which no host here serves; its gauges are drawn as their first frame "
                    "starts, their clicks are not run"));
            note.subject = key;
        }
        // The pointer is taken before ownership moves into the map. It stays good, as the move
        // hands over the module without relocating it.
        module_order_.push_back(module->get());
        modules_[key] = std::move(module).value();
    }
}

void PanelScene::match_gauges() {
    const PanelConfig& config = this->config();
    for (int number : config.reading_order) {
        const PanelWindow& window = *config.window(number);
        // The window starts as not drawn, with the grey plate colour and no background;
        // load_backgrounds settles these later.
        SceneWindow scene_window{&window, window.section.text, {}, {}, {}, {}};
        for (const GaugeEntry& entry : window.gauges)
            scene_window.gauges.push_back(match_gauge(window.section.text, entry));
        windows_.push_back(std::move(scene_window));
    }
    for (const VirtualCockpit& cockpit : config.cockpits) {
        SceneCockpit scene_cockpit{&cockpit, cockpit.section.text, {}};
        for (const GaugeEntry& entry : cockpit.gauges)
            scene_cockpit.gauges.push_back(match_gauge(cockpit.section.text, entry));
        cockpits_.push_back(std::move(scene_cockpit));
    }
}

SceneGauge PanelScene::match_gauge(const std::string& section, const GaugeEntry& entry) {
    const PanelConfig& config = this->config();
    // The lookup would insert a null for an unknown key, but resolve_modules has been through
    // these same lines, so the key is there. The values follow the order of SceneGauge's members.
    SceneGauge gauge{&entry,  modules_[module_key(entry.module.text)].get(),
                     nullptr, entry.key.text,
                     nullptr, {}};
    // There is one search for each key, so at most one matches. The pointer leads into searches_,
    // which must not grow once gauges are matched.
    for (const ModuleSearch& search : searches_)
        if (module_key(search.module) == module_key(entry.module.text)) gauge.search = &search;
    if (gauge.search && gauge.search->found && !holds_code(gauge.search->found->kind))
        match_xml_gauge(section, gauge);
    // Without a module there is nothing more to say on this line: the search, the load or the XML
    // match has already made any finding.
    if (gauge.module) {
        const auto& gauges = gauge.module->records().gauges;
        // A line that names only the module is enough when the module holds exactly one gauge.
        // With none or several the header stays null and the finding gives the count. The header
        // points into the module's own records, so it lives as long as the module.
        if (entry.gauge) {
            auto header = gauge.module->gauge(entry.gauge->text);
            if (header)
                gauge.header = *header;
            else
                findings_.push_back(
                    gauge_not_found(section, entry, gauge.module->records(), header.error()));
        } else if (gauges.size() == 1) {
            gauge.header = &gauges.front();
        } else {
            findings_.push_back(config.finding_at(
                entry.module.at, Severity::error, std::string(kinds::kGaugeNotInModule),
                gauge.module->file() + " holds " + std::to_string(gauges.size()) +
                    " gauges; name one as " + entry.module.text + "!Gauge"));
        }
    }
    return gauge;
}

// A gauge name the module does not hold, with the module's own words, and
// the clearly nearest of its gauges' names as the fix. A gauge of that name
// whose records cannot be followed has none.
Finding PanelScene::gauge_not_found(const std::string& section, const GaugeEntry& entry,
                                    const ModuleRecords& records, const Error& error) const {
    Finding finding = config().finding_at(entry.gauge->at, Severity::error,
                                          std::string(kinds::kGaugeNotInModule), error.text());
    std::vector<std::string_view> names;
    for (const GaugeHeaderRecord& header : records.gauges) names.push_back(header.gauge_name);
    const auto nearest = clearly_nearest_name(entry.gauge->text, names);
    // Here the name as written is right and only its records cannot be followed; a fix would turn
    // the line to a different gauge.
    const bool unreadable =
        std::any_of(records.unreadable.begin(), records.unreadable.end(),
                    [&](const UnreadableGauge& gauge) { return gauge.name == entry.gauge->text; });
    if (nearest && !unreadable)
        finding.fix = name_fix(section, entry, GaugeField::gauge, entry.gauge->text, *nearest);
    return finding;
}

// An XML gauge is named by its file in the module's folder or cabinet.
void PanelScene::match_xml_gauge(const std::string& section, SceneGauge& gauge) {
    const PanelConfig& config = this->config();
    const GaugeEntry& entry = *gauge.entry;
    const ModuleSearch& search = *gauge.search;
    const std::string& where = search.found->path;
    // Reported on each gauge line that names the module, where the findings of resolve_modules
    // come once for a module.
    if (search.gauges_unreadable) {
        findings_.push_back(config.finding_at(entry.module.at, Severity::error,
                                              std::string(kinds::kModuleUnloadable),
                                              *search.gauges_unreadable));
        return;
    }
    // Unlike a module with code, an XML folder or cabinet needs the gauge named even if it holds
    // just one.
    if (!entry.gauge) {
        findings_.push_back(config.finding_at(
            entry.module.at, Severity::error, std::string(kinds::kGaugeNotInModule),
            where + " holds XML gauges; name one as " + entry.module.text + "!Gauge"));
        return;
    }
    const GaugeNameCheck check = check_gauge_name(search.gauges, entry.gauge->text);
    if (check.found) {
        gauge.xml_gauge = check.found;
        return;
    }
    Finding finding = config.finding_at(entry.gauge->at, Severity::error,
                                        std::string(kinds::kGaugeNotInModule),
                                        xml_gauge_not_found(where, entry.gauge->text, check).text());
    // The nearest name is dereferenced on the strength of this flag, so the flag must not be set
    // without a name.
    if (check.nearest_is_clear)
        finding.fix =
            name_fix(section, entry, GaugeField::gauge, entry.gauge->text, *check.nearest);
    findings_.push_back(std::move(finding));
}

void PanelScene::load_backgrounds() {
    const PanelConfig& config = this->config();
    for (SceneWindow& w : windows_) {
        std::optional<PixelSize> size;
        std::optional<Error> unreadable;
        const BackgroundFile* file = w.window->background();
        if (file) {
            auto found = panel_file(path_of(folder_), file->path.text);
            // A file that is not there becomes the same kind of error as a bitmap that cannot be
            // read, so one finding below serves both. It names the path as written, there being no
            // found one.
            auto bitmap =
                found ? read_bmp_file(utf8_of(*found))
                      : Result<DibBitmap>(Error::in(
                            utf8_of(path_of(folder_) / path_of(file->path.text)), "no such file"));
            // A bitmap exists only if the path was found, so dereferencing found is sound on this
            // side of the choice.
            auto image = bitmap ? draw::Image::from_bitmap(*bitmap, utf8_of(*found))
                                : Result<draw::Image>(bitmap.error());
            if (image) {
                w.background = std::move(image).value();
                w.background_file = utf8_of(*found);
                size = PixelSize{w.background->width(), w.background->height()};
            } else {
                unreadable = image.error();
            }
        }
        UnitsSize units;
        if (w.window->size_mm) {
            units.width = w.window->size_mm->width.value;
            if (w.window->size_mm->height) units.height = w.window->size_mm->height->value;
        }
        // The size comes from the bitmap's pixels, from size_mm, or from both. With a bitmap that
        // could not be read, size_mm alone can still give a plate; if neither gives a size, the
        // window stays undrawn and keeps the reason.
        if (auto geometry = window_geometry(size, units)) {
            w.geometry = *geometry;
            w.drawing = w.background ? WindowDrawing::background : WindowDrawing::plate;
        } else {
            w.not_drawn = geometry.error().message;
        }
        if (w.drawing == WindowDrawing::plate && w.window->background_color)
            w.plate_colour = plate_colour(*w.window->background_color);
        // Every window without a picture has a finding that says why: the
        // reader's, where the section alone tells (no size, no height, a
        // size that is not positive), otherwise one here.
        if (unreadable) {
            // An unreadable file leaves no background, so the window is either a plate or not
            // drawn; in the second case not_drawn was set above, and its text can be used here.
            findings_.push_back(config.finding_at(
                file->path.at, Severity::error, std::string(kinds::kBackgroundUnreadable),
                "background " + unreadable->text() +
                    (w.drawing == WindowDrawing::plate
                         ? "; the window is drawn as a plate of its size_mm"
                         : "; without it the window is not drawn: " + *w.not_drawn)));
            findings_.back().span = character_count(file->path.text);
        } else if (w.not_drawn && !file && !w.window->backgrounds.empty()) {
            // Reached only when the section names bitmaps but none that background() picks.
            findings_.push_back(config.finding_at(
                w.window->section.at, Severity::warning, std::string(kinds::kWindowNotDrawn),
                "[" + w.name +
                    "] is not drawn: the tool draws a window at the size of its file= "
                    "bitmap, or of its size_mm=, and it has neither (" +
                    w.window->backgrounds.front().key + "= is the bitmap for another screen)"));
            // The two brackets are counted in: "Window03" has 8 characters, and "[Window03]" is
            // marked over 10.
            findings_.back().span = character_count(w.name) + 2;
        }
    }
}

// The list is a copy, but the modules still belong to the scene and must not be used after it is
// gone.
std::vector<render::GaugeModule*> PanelScene::modules() const {
    return module_order_;
}

std::vector<std::string> PanelScene::inputs() const {
    std::vector<std::string> files{config_path_};
    for (const SceneWindow& w : windows_) {
        if (w.background_file) {
            files.push_back(*w.background_file);
        } else if (const BackgroundFile* file = w.window->background()) {
            // A background that could not be used is listed where panel.cfg puts it, so that
            // adding or repairing the file counts as a change. Normalising turns
            // "aircraft/panel/../x.bmp" into "aircraft/x.bmp".
            std::string written = file->path.text;
            std::replace(written.begin(), written.end(), '\\', '/');
            files.push_back(utf8_of((path_of(folder_) / path_of(written)).lexically_normal()));
        }
    }
    for (const ModuleSearch& search : searches_) {
        // The paths tried are listed for modules that were found too, not just for missing ones.
        files.insert(files.end(), search.tried.begin(), search.tried.end());
        if (search.found) files.push_back(search.found->path);
    }
    // Windows may share a bitmap, and a found module may also be among the paths tried. Sorting
    // puts equal paths side by side, which std::unique needs to drop the repeats.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

}  // namespace host::panel
