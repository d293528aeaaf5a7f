#include "window_placement.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "core/nearest_name.h"
#include "formats/dib_bitmap.h"
#include "vocabulary/window_idents.h"
#include "vocabulary/window_positions.h"

namespace panelhost::serve {
namespace {

namespace fs = std::filesystem;

std::vector<double> numbers(const std::string& text) {
    std::vector<double> values;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        try {
            size_t used = 0;
            values.push_back(std::stod(part, &used));
        } catch (...) {
            return {};
        }
    }
    return values;
}

// A background file's bitmap: a BMP file is its 14-byte file header, then
// the DIB the simulator draws.
host::Result<host::DibBitmap> read_bmp_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return host::Error::in(path, "cannot be read");
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 14 || bytes[0] != 'B' || bytes[1] != 'M')
        return host::Error::in(path, "is not a BMP file (no BM file header)");
    auto dib = host::DibBitmap::parse(std::span(bytes).subspan(14), path);
    if (!dib) return dib.error();
    return dib;
}

}  // namespace

WindowView place_window(const WindowSection& section, const std::map<int, std::string>& titles,
                        const PanelSource& source) {
    WindowView w;
    w.section = section.name;
    w.number = section.number;
    if (auto title = titles.find(section.number); title != titles.end()) w.title = title->second;
    auto warn = [&](const std::string& key, std::string text) {
        auto line = section.key_lines.find(key);
        w.findings.push_back(
            {line == section.key_lines.end() ? section.line : line->second, "warning", text});
    };

    if (const std::string* ident = section.find("ident")) {
        if (auto named = host::vocabulary::window_ident(*ident)) {
            w.ident = *named;
        } else if (!ident->empty() && (std::isdigit(static_cast<unsigned char>((*ident)[0])))) {
            w.ident = int32_t(std::strtol(ident->c_str(), nullptr, 10));
        } else {
            std::string text = "ident '" + *ident + "' is not a window name";
            if (auto near = host::vocabulary::nearest_window_ident_name(*ident))
                text += "; did you mean " + std::string(*near) + "?";
            warn("ident", text + " No gauge can open this window.");
        }
    }
    if (w.ident) w.ident_label = host::vocabulary::window_ident_label(*w.ident);

    int bitmap_width = 0, bitmap_height = 0;
    if (const std::string* file = section.find("file")) {
        const std::string path = (fs::path(source.folder) / *file).lexically_normal().string();
        if (auto bitmap = read_bmp_file(path)) {
            w.background = path;
            bitmap_width = bitmap->width();
            bitmap_height = bitmap->height();
        } else {
            warn("file", bitmap.error().text());
        }
    }

    // size_mm: the units gauge coordinates are written in.
    double mm_width = bitmap_width, mm_height = bitmap_height;
    if (const std::string* size = section.find("size_mm")) {
        auto v = numbers(*size);
        if (v.empty() || v[0] <= 0) {
            warn("size_mm", "size_mm '" + *size + "' is not a width[,height]");
        } else {
            mm_width = v[0];
            mm_height = v.size() > 1 ? v[1]
                        : bitmap_width ? v[0] * bitmap_height / bitmap_width
                                       : v[0];
        }
    }
    if (mm_width <= 0) mm_width = mm_height = 100;

    double width = bitmap_width ? bitmap_width : mm_width;
    double height = bitmap_height ? bitmap_height : mm_height;
    if (const std::string* ratio = section.find("window_size_ratio")) {
        auto v = numbers(*ratio);
        if (v.size() == 1 && v[0] > 0) {
            width *= v[0];
            height *= v[0];
        } else {
            warn("window_size_ratio", "window_size_ratio '" + *ratio + "' is not a number");
        }
    }
    if (const std::string* size = section.find("window_size")) {
        auto v = numbers(*size);
        if (v.size() == 2) {
            width = v[0] * source.screen_width;
            height = v[1] * source.screen_height;
        } else {
            warn("window_size", "window_size '" + *size + "' is not two fractions w,h");
        }
    }
    w.box.width = int(std::lround(width));
    w.box.height = int(std::lround(height));
    w.scale = width / mm_width;

    if (const std::string* pos = section.find("window_pos")) {
        auto v = numbers(*pos);
        if (v.size() == 2) {
            w.box.x = int(std::lround(v[0] * source.screen_width));
            w.box.y = int(std::lround(v[1] * source.screen_height));
        } else {
            warn("window_pos", "window_pos '" + *pos + "' is not two fractions x,y");
        }
    } else if (const std::string* position = section.find("position")) {
        const auto* anchor = host::vocabulary::find_screen_anchor(std::atoi(position->c_str()));
        if (anchor) {
            w.box.x = int(std::lround(anchor->x * (source.screen_width - width)));
            w.box.y = int(std::lround(anchor->y * (source.screen_height - height)));
        } else {
            warn("position", "position '" + *position + "' is not one of the codes 0 to 8");
        }
    }

    const std::string* visible = section.find("visible");
    w.visible_at_start = !visible || std::atoi(visible->c_str()) != 0;
    w.visible = w.visible_at_start;
    return w;
}

}  // namespace panelhost::serve
