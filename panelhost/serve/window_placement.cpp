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

    int bitmap_width = 0, bitmap_height = 0;
    if (const auto* file = section.background()) {
        // Windows writes paths with backslashes.
        std::string relative = file->path.text;
        for (char& c : relative)
            if (c == '\\') c = '/';
        const std::string path = (fs::path(source.folder) / relative).lexically_normal().string();
        if (auto bitmap = host::read_bmp_file(path)) {
            w.background = path;
            bitmap_width = bitmap->width();
            bitmap_height = bitmap->height();
        } else {
            w.findings.push_back({file->path.at.line, file->path.at.column, "error",
                                  bitmap.error().text(), "background-unreadable"});
        }
    }

    // size_mm: the units gauge coordinates are written in.
    double mm_width = bitmap_width, mm_height = bitmap_height;
    if (section.size_mm && section.size_mm->width.value > 0) {
        mm_width = section.size_mm->width.value;
        mm_height = section.size_mm->height ? section.size_mm->height->value
                    : bitmap_width          ? mm_width * bitmap_height / bitmap_width
                                            : mm_width;
    }
    if (mm_width <= 0 || mm_height <= 0) mm_width = mm_height = 100;

    double width = bitmap_width ? bitmap_width : mm_width;
    double height = bitmap_height ? bitmap_height : mm_height;
    if (section.window_size) {
        width = section.window_size->x.value * source.screen_width;
        height = section.window_size->y.value * source.screen_height;
    } else if (section.window_size_ratio && section.window_size_ratio->value > 0) {
        width *= section.window_size_ratio->value;
        height *= section.window_size_ratio->value;
    }
    w.box.width = std::max(1, int(std::lround(width)));
    w.box.height = std::max(1, int(std::lround(height)));
    w.scale = width / mm_width;

    if (section.window_pos) {
        w.box.x = int(std::lround(section.window_pos->x.value * source.screen_width));
        w.box.y = int(std::lround(section.window_pos->y.value * source.screen_height));
    } else if (section.position) {
        if (const auto* anchor = host::vocabulary::find_screen_anchor(section.position->value)) {
            w.box.x = int(std::lround(anchor->x * (source.screen_width - width)));
            w.box.y = int(std::lround(anchor->y * (source.screen_height - height)));
        }
    }

    w.visible_at_start = !section.visible || section.visible->value != 0;
    w.visible = w.loaded && w.visible_at_start;
    return w;
}

}  // namespace panelhost::serve
