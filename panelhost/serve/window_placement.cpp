/*
 * Works out where each panel window lies on a screen measured in pixels. choose_screen() must run
 * first when the source has no screen size, because place_window() multiplies the section's
 * fractions by it. Both read the background bitmap from the panel folder: one to infer the screen
 * from it, the other for the window's own size. A missing or unreadable bitmap does not stop
 * either of them.
 */
#include "window_placement.h"

#include <cmath>
#include <filesystem>

#include "formats/dib_bitmap.h"
#include "vocabulary/window_idents.h"
#include "vocabulary/window_positions.h"

namespace panelhost::serve {
namespace {

namespace fs = std::filesystem;

}  // namespace

namespace {

// The background bitmap's path: Windows writes it with backslashes.
std::optional<std::string> background_path(const host::panel::PanelWindow& section,
                                           const PanelSource& source) {
    const auto* file = section.background();
    if (!file) return std::nullopt;
    std::string relative = file->path.text;
    for (char& c : relative)
        if (c == '\\') c = '/';
    return (fs::path(source.folder) / relative).lexically_normal().string();
}

}  // namespace

// A size already given, both sides above 0, is kept. Otherwise the first loaded window with a
// usable size and bitmap decides, taking its bitmap to be shown unscaled; failing that, 1024 by
// 768 remains.
void choose_screen(const std::vector<host::panel::PanelWindow>& windows, PanelSource& source) {
    if (source.screen_width > 0 && source.screen_height > 0) return;
    source.screen_width = 1024;
    source.screen_height = 768;
    for (const auto& section : windows) {
        if (!section.loaded || !section.window_size) continue;
        const double fx = section.window_size->x.value, fy = section.window_size->y.value;
        auto path = background_path(section, source);
        auto bitmap = path ? host::read_bmp_file(*path)
                           : host::Result<host::DibBitmap>(host::Error::plain("none"));
        // Keeps zero and negative fractions out of the divisions below.
        if (fx <= 0 || fy <= 0 || !bitmap) continue;
        // A bitmap 640 pixels wide that fills 0.5 of the screen implies a screen 1280 wide.
        source.screen_width = int(std::lround(bitmap->width() / fx));
        source.screen_height = int(std::lround(bitmap->height() / fy));
        return;
    }
}

WindowView place_window(const host::panel::PanelWindow& section, const PanelSource& source) {
    WindowView w;
    w.section = section.section.text;
    w.number = section.number;
    w.loaded = section.loaded;
    if (section.title) w.title = section.title->text;
    if (section.ident && section.ident->number) {
        w.ident = *section.ident->number;
        w.ident_label = host::vocabulary::window_ident_label(*w.ident);
    }

    std::optional<host::panel::PixelSize> background;
    if (auto path = background_path(section, source)) {
        if (auto bitmap = host::read_bmp_file(*path)) {
            w.background = *path;
            background = host::panel::PixelSize{bitmap->width(), bitmap->height()};
        } else {
            const auto* file = section.background();
            // Reported at the place in the panel file that names the bitmap; the window is still
            // placed, without a background.
            w.findings.push_back({file->path.at.line, file->path.at.column, "error",
                                  bitmap.error().text(), "background-unreadable"});
        }
    }
    // Left at its defaults when the section gives no size; the height is optional even when the
    // width is there.
    host::panel::UnitsSize units;
    if (section.size_mm) {
        units.width = section.size_mm->width.value;
        if (section.size_mm->height) units.height = section.size_mm->height->value;
    }
    if (auto geometry = host::panel::window_geometry(background, units)) {
        w.geometry = *geometry;
    } else {
        // Drawn as a plate; the reader has said what is missing.
        w.geometry = {{100, 100}, 100, 100};
    }

    // Starts from the natural pixel size. A window size replaces it with fractions of the screen,
    // 0.5 of 1024 being 512; only without one does a ratio above 0 scale it.
    double width = w.geometry.pixels.width, height = w.geometry.pixels.height;
    if (section.window_size) {
        width = section.window_size->x.value * source.screen_width;
        height = section.window_size->y.value * source.screen_height;
    } else if (section.window_size_ratio && section.window_size_ratio->value > 0) {
        width *= section.window_size_ratio->value;
        height *= section.window_size_ratio->value;
    }
    // The box is at least one pixel each way, even for a size of 0.
    w.box.width = std::max(1, int(std::lround(width)));
    w.box.height = std::max(1, int(std::lround(height)));

    // An explicit position wins over a named one. With neither, or with a value that has no
    // anchor, x and y keep their initial values.
    if (section.window_pos) {
        w.box.x = int(std::lround(section.window_pos->x.value * source.screen_width));
        w.box.y = int(std::lround(section.window_pos->y.value * source.screen_height));
    } else if (section.position) {
        if (const auto* anchor = host::vocabulary::find_screen_anchor(section.position->value)) {
            // The anchor is a share of the space left over: with a screen of 1024 and a width of
            // 512, 0.5 gives 256, centred, and 1 gives 512, flush right.
            w.box.x = int(std::lround(anchor->x * (source.screen_width - width)));
            w.box.y = int(std::lround(anchor->y * (source.screen_height - height)));
        }
    }

    // A section that does not say counts as visible; a window that is not loaded stays hidden
    // whatever it says.
    w.visible_at_start = !section.visible || section.visible->value != 0;
    w.visible = w.loaded && w.visible_at_start;
    return w;
}

}  // namespace panelhost::serve
