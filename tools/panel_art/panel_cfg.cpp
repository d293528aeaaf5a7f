/*
 * Turns a layout table into the text of panel.cfg, built in memory and returned as a string;
 * nothing is written to disk here. The header comes first, then the window titles, the window
 * sections, the virtual cockpit and the views. A window's position in the table gives its number
 * both among the titles and in its own section, so the two stay matched when windows are moved.
 */
#include "panel_cfg.h"

#include <charconv>
#include <sstream>

namespace {

constexpr size_t kCommentWidth = 96;
constexpr const char* kRule = "//------------------------------------------------------------";

// The shortest decimal that reads back as the same number: 0.53125, 1, 0.
std::string fraction(double value) {
    // Streaming the double directly would by default keep six significant digits and turn
    // 0.123456789 into 0.123457. The shortest form of a double takes at most 24 characters, so the
    // buffer cannot run out.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Window and gauge numbers: 00, 01, ... 99.
std::string two_digits(size_t n) {
    return std::string(n < 10 ? "0" : "") + std::to_string(n);
}

// Wraps a comment into `//` lines at word boundaries.
void write_comment(std::ostringstream& out, const std::string& text) {
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        // The width leaves out the slashes: after 90 characters a word of 5 still fits, while one
        // of 6 starts a new line. A word longer than the width gets a line to itself.
        if (!line.empty() && line.size() + 1 + word.size() > kCommentWidth) {
            out << "// " << line << "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) out << "// " << line << "\n";
}

void write_gauge(std::ostringstream& out, size_t number, const PanelGauge& g) {
    out << "gauge" << two_digits(number) << "=" << g.gauge << ", " << g.x << ", " << g.y << ", "
        << g.w << ", " << g.h;
    if (!g.parameters.empty()) out << ", " << g.parameters;
    out << "\n";
}

void write_window(std::ostringstream& out, size_t number, const LayoutWindow& w) {
    out << kRule << "\n";
    if (!w.comment.empty()) write_comment(out, w.comment);
    out << "[Window" << two_digits(number) << "]\n";
    out << "file=" << w.file << "\n";
    out << "size_mm=" << w.width << "," << w.height << "\n";
    out << "window_pos=" << fraction(w.screen.x) << "," << fraction(w.screen.y) << "\n";
    out << "window_size=" << fraction(w.screen.w) << "," << fraction(w.screen.h) << "\n";
    out << "visible=" << (w.visible ? 1 : 0) << "\n";
    out << "ident=" << w.ident << "\n";
    // Counts on across the groups: after a first group of three gauges the next starts at gauge03.
    size_t gauge = 0;
    for (const GaugeGroup& group : w.groups) {
        out << "\n";
        write_comment(out, group.comment);
        for (const PanelGauge& g : group.gauges) write_gauge(out, gauge++, g);
    }
    out << "\n";
}

}  // namespace

std::string panel_cfg_text(const PanelLayout& layout) {
    std::ostringstream out;
    // Header lines go out as they stand, not wrapped as window comments are.
    for (const std::string& line : layout.header) out << "// " << line << "\n";
    out << "\n[Window Titles]\n";
    for (size_t i = 0; i < layout.windows.size(); ++i) {
        out << "Window" << two_digits(i) << "=" << layout.windows[i].title << "\n";
    }
    out << "\n";
    for (size_t i = 0; i < layout.windows.size(); ++i) write_window(out, i, layout.windows[i]);

    // The 3-D cockpit's texture; a 2-D panel leaves it alone.
    const VirtualCockpit& vc = layout.virtual_cockpit;
    out << kRule << "\n[VCockpit01]\n";
    out << "size_mm=" << vc.size << "," << vc.size << "\n";
    out << "pixel_size=" << vc.size << "," << vc.size << "\n";
    out << "texture=" << vc.texture << "\n";
    out << "background_color=0,0,0\n";
    for (size_t i = 0; i < vc.gauges.size(); ++i) write_gauge(out, i, vc.gauges[i]);
    out << "\n[Views]\n" << layout.views << "\n";
    return out.str();
}
