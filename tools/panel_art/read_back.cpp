/*
 * Parses the panel.cfg text with the host's reader and lists where the result departs from the
 * layout. The reader's own findings go first into a list of faults, and a Comparison holding a
 * reference to that list then appends a line for each value that differs. The walk follows the
 * layout, from windows to their gauges, and looks up each counterpart in the parsed config by
 * number. Values the reader may lack are compared as optionals, so an absent field shows up as a
 * mismatch.
 */
#include "read_back.h"

#include <charconv>
#include <optional>

#include "config/panel_config.h"

namespace {

namespace panel = host::panel;

// to_chars picks the shortest digits that read back as the same double and writes no terminating
// null, hence the end pointer. 0.25 gives 0.25, where std::to_string would give 0.250000.
std::string number_text(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

class Comparison {
  public:
    explicit Comparison(std::vector<std::string>& faults) : faults_(faults) {}

    // Both sides must have one type T, which is why callers wrap the layout's value in an optional
    // when the reader's is one. Doubles must match exactly, without tolerance.
    template <class T>
    void same(const std::string& what, const T& read, const T& written) {
        if (read == written) return;
        faults_.push_back(what + " reads back as " + text(read) + ", not " + text(written));
    }

  private:
    // The quotes tell an empty string, printed as '', from an absent one, printed as nothing.
    static std::string text(const std::string& value) { return "'" + value + "'"; }
    static std::string text(int value) { return std::to_string(value); }
    static std::string text(double value) { return number_text(value); }
    template <class T>
    static std::string text(const std::optional<T>& value) {
        return value ? text(*value) : "nothing";
    }

    std::vector<std::string>& faults_;
};

// `part` has to return by value, since its return type goes into an optional, which cannot hold a
// reference.
template <class T, class F>
auto read_or_none(const std::optional<T>& field, F part) -> std::optional<decltype(part(*field))> {
    if (!field) return std::nullopt;
    return part(*field);
}

void compare_gauges(const LayoutWindow& w, const panel::PanelWindow& read, Comparison& compare) {
    // Counts on through all groups, as gauges are looked up by one number per window: after a
    // first group of three, the next starts at 3.
    std::size_t index = 0;
    for (const GaugeGroup& group : w.groups) {
        for (const PanelGauge& g : group.gauges) {
            const std::string where = read.section.text + " gauge " + std::to_string(index);
            const panel::GaugeEntry* entry = read.gauge(int(index));
            ++index;
            if (!entry) {
                // An empty optional never equals the gauge's name, so this is sure to add a line.
                compare.same(where, std::optional<std::string>(), std::optional(g.gauge));
                continue;
            }
            const std::string reference =
                entry->module.text + (entry->gauge ? "!" + entry->gauge->text : "");
            compare.same(where, reference, g.gauge);
            compare.same(where + " x", entry->x.value, g.x);
            compare.same(where + " y", entry->y.value, g.y);
            compare.same(where + " w", read_or_none(entry->width, [](auto& v) { return v.value; }),
                         std::optional(g.w));
            compare.same(where + " h", read_or_none(entry->height, [](auto& v) { return v.value; }),
                         std::optional(g.h));
            // The string after the comma, with the space that follows the
            // comma in every line the writer writes: the gauge is handed both.
            const std::optional<std::string> parameters =
                g.parameters.empty() ? std::nullopt : std::optional(" " + g.parameters);
            // A gauge without parameters must read back with none at all; an empty string would
            // count as a difference.
            compare.same(where + " parameters",
                         read_or_none(entry->parameters, [](auto& v) { return v.text; }),
                         parameters);
        }
    }
}

void compare_window(const LayoutWindow& w, const panel::PanelWindow& read, Comparison& compare) {
    const std::string& section = read.section.text;
    const panel::BackgroundFile* file = read.background();
    compare.same(section + " file", file ? std::optional(file->path.text) : std::nullopt,
                 std::optional(w.file));
    std::optional<int> width, height;
    if (read.size_mm) {
        width = read.size_mm->width.value;
        if (read.size_mm->height) height = read.size_mm->height->value;
    }
    compare.same(section + " size_mm width", width, std::optional(w.width));
    compare.same(section + " size_mm height", height, std::optional(w.height));
    const auto fraction = [&](const char* what, const std::optional<panel::ScreenFraction>& read,
                              double x, double y) {
        compare.same(section + " " + what + " x",
                     read_or_none(read, [](auto& v) { return v.x.value; }), std::optional(x));
        compare.same(section + " " + what + " y",
                     read_or_none(read, [](auto& v) { return v.y.value; }), std::optional(y));
    };
    fraction("window_pos", read.window_pos, w.screen.x, w.screen.y);
    fraction("window_size", read.window_size, w.screen.w, w.screen.h);
    compare.same(section + " visible", read_or_none(read.visible, [](auto& v) { return v.value; }),
                 std::optional(w.visible ? 1 : 0));
    compare.same(section + " ident",
                 read_or_none(read.ident, [](auto& v) { return v.written.text; }),
                 std::optional(w.ident));
    compare.same(section + " title", read_or_none(read.title, [](auto& v) { return v.text; }),
                 std::optional(w.title));
    compare_gauges(w, read, compare);
}

}  // namespace

std::vector<std::string> read_back_faults(const PanelLayout& layout, const std::string& text,
                                          const std::string& name) {
    auto read = panel::read_panel_text(text, name);
    // Without a parsed config there is nothing to compare, so the error is the only line.
    if (!read) return {read.error().text()};
    std::vector<std::string> faults;
    for (const panel::Finding& finding : read->findings)
        faults.push_back(panel::format_finding(finding));
    const panel::PanelConfig& config = read->config;
    Comparison compare(faults);
    // The loop below runs over the layout's windows and skips a number the config lacks, so a
    // surplus or shortfall is left to this count.
    compare.same("windows loaded", int(config.reading_order.size()), int(layout.windows.size()));
    for (std::size_t i = 0; i < layout.windows.size(); ++i) {
        if (const panel::PanelWindow* window = config.window(int(i)))
            compare_window(layout.windows[i], *window, compare);
    }
    return faults;
}
