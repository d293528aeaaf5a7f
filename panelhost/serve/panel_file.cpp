/*
 * Reads a panel.cfg line by line into windows, titles and findings. The last section header
 * decides where a line goes: titles to their table, gauge lines through read_gauge_line, other
 * keys into the window's map; lines under other sections are dropped. A gauge line that cannot be
 * read becomes a finding and reading goes on. The windows are put in number order once the whole
 * file is read.
 */
#include "panel_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

namespace panelhost::serve {
namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// The whole trimmed text must be a decimal integer: "12" gives 12, while "12px", "1.5", an empty
// field or a number too large for int gives nothing.
std::optional<int> to_int(const std::string& text) {
    const std::string t = trim(text);
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size() || t.empty()) return std::nullopt;
    return value;
}

// "[Window07]" -> 7; anything else is not a window section.
std::optional<int> window_number(const std::string& section) {
    const std::string s = lower(section);
    // Exactly two digits are taken, so "Window7" and "Window007" are refused.
    if (s.size() != 8 || s.rfind("window", 0) != 0) return std::nullopt;
    if (!std::isdigit(static_cast<unsigned char>(s[6])) ||
        !std::isdigit(static_cast<unsigned char>(s[7])))
        return std::nullopt;
    return (s[6] - '0') * 10 + (s[7] - '0');
}

// "Module!Gauge, x, y[, w[, h[, parameters]]]"
std::optional<GaugeLine> read_gauge_line(const std::string& value) {
    std::vector<std::string> fields;
    size_t start = 0;
    // At most five commas split the line, so the sixth field keeps its own: in "M!G, 1, 2, 3, 4,
    // a,b" the parameters are "a,b".
    for (int i = 0; i < 5; ++i) {
        const size_t comma = value.find(',', start);
        if (comma == std::string::npos) break;
        fields.push_back(value.substr(start, comma - start));
        start = comma + 1;
    }
    fields.push_back(value.substr(start));
    if (fields.size() < 3) return std::nullopt;
    GaugeLine g;
    const std::string name = trim(fields[0]);
    size_t bang = name.find('!');
    // Without a '!' the first '.' parts module from gauge; with neither, the whole name is the
    // module and the gauge stays empty.
    if (bang == std::string::npos) bang = name.find('.');
    g.module = trim(name.substr(0, bang));
    if (bang != std::string::npos) g.gauge = trim(name.substr(bang + 1));
    auto x = to_int(fields[1]);
    auto y = to_int(fields[2]);
    if (!x || !y || g.module.empty()) return std::nullopt;
    g.x = *x;
    g.y = *y;
    // An unreadable width or height is left unset, whereas a bad x or y refuses the whole line.
    if (fields.size() > 3) g.width = to_int(fields[3]);
    if (fields.size() > 4) g.height = to_int(fields[4]);
    if (fields.size() > 5) g.parameters = trim(fields[5]);
    return g;
}

}  // namespace

const std::string* WindowSection::find(const std::string& key) const {
    auto it = keys.find(key);
    return it == keys.end() ? nullptr : &it->second;
}

host::Result<PanelFile> read_panel_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return host::Error::in(path, "cannot be read");
    PanelFile panel;
    panel.path = path;
    std::string raw;
    int line_number = 0;
    std::string section;
    WindowSection* window = nullptr;
    while (std::getline(in, raw)) {
        ++line_number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::string line = trim(raw);
        if (line.empty() || line.rfind("//", 0) == 0 || line[0] == ';') continue;
        if (line[0] == '[') {
            const size_t close = line.find(']');
            // A header without its ']' yields an empty name, so the lines below it belong to no
            // window.
            section = trim(line.substr(1, close == std::string::npos ? 0 : close - 1));
            window = nullptr;
            if (auto number = window_number(section)) {
                panel.windows.push_back({*number, section, line_number, {}, {}, {}});
                // Adding another window may move the elements, so this pointer is used only until
                // the next header, which resets it.
                window = &panel.windows.back();
            }
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = lower(trim(line.substr(0, equals)));
        const std::string value = trim(line.substr(equals + 1));
        // This must come before the null check below: the titles section has no window, so its
        // lines would be skipped there.
        if (lower(section) == "window titles") {
            if (auto number = window_number(key)) panel.titles[*number] = value;
            continue;
        }
        if (!window) continue;
        if (key.rfind("gauge", 0) == 0) {
            auto gauge = read_gauge_line(value);
            if (!gauge) {
                panel.findings.push_back({line_number, "'" + key + "' is not a gauge line of the "
                                                                   "form Module!Gauge, x, y, w, h"});
                continue;
            }
            gauge->line = line_number;
            gauge->key = key;
            window->gauges.push_back(*gauge);
            continue;
        }
        // A value's trailing comment is not part of it.
        std::string plain = value;
        if (size_t comment = plain.find("//"); comment != std::string::npos)
            plain = trim(plain.substr(0, comment));
        // A repeated key replaces the earlier value, and its line number with it.
        window->keys[key] = plain;
        window->key_lines[key] = line_number;
    }
    // The sort is stable, so sections that share a number keep their order in the file.
    std::stable_sort(panel.windows.begin(), panel.windows.end(),
                     [](const WindowSection& a, const WindowSection& b) {
                         return a.number < b.number;
                     });
    return panel;
}

}  // namespace panelhost::serve
