// Edits of a panel configuration as plain data, each addressed by a stable
// identity: the section, the key, and the value it expects to replace, so
// that an edit made from one reading of the file can be checked against
// the file as it is when it is written, and refused when that has changed.
// document_edits.h applies them; a command line, a fix-it and the live page
// make them alike.
//
//     SetGaugeField{.section = "Window00", .key = "gauge07", .field = GaugeField::x,
//                   .expect = Expected::value("412"), .value = "420"}
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace host::panel {

// What an edit expects to find where it writes, as the reader reads it
// (the text as written, without the spaces around it).
struct Expected {
    enum class Kind {
        anything,  // whatever is there, or nothing
        absent,    // nothing: no such key or field
        value,     // this text
    };
    Kind kind = Kind::anything;
    std::string text;

    static Expected anything() { return {}; }
    static Expected absent() { return {Kind::absent, {}}; }
    static Expected value(std::string text) { return {Kind::value, std::move(text)}; }
    bool operator==(const Expected&) const = default;
};

// The parts of a gauge line: gaugeNN=module!gauge, x, y, w, h, parameters.
enum class GaugeField { module, gauge, x, y, width, height, parameters };

// One part of a gauge line. Only its text changes; a part that was not
// written is added in the line's own spacing (w before an h that is set).
// Setting h on a line without w writes w too, as wide as the gauge is
// drawn now (implied_width, which the caller computes from the gauge's
// aspect); setting the parameters to "" removes them.
struct SetGaugeField {
    std::string section;  // "Window00", any case
    std::string key;      // "gauge07", any case
    GaugeField field = GaugeField::x;
    Expected expect;
    std::string value;
    std::optional<int32_t> implied_width;
    bool operator==(const SetGaugeField&) const = default;
};

// A gauge line's text as a whole (its module, numbers and parameter string,
// from the first character of the module to the end of the last field),
// the key, the spaces around "=" and the line end kept: what puts a line
// back as it was, as an undo does, whatever parts the edits it undoes
// added. `expect` is the text as gauge_line_text reads it.
struct SetGaugeLine {
    std::string section;
    std::string key;
    Expected expect;
    std::string value;
    bool operator==(const SetGaugeLine&) const = default;
};

// A new gauge line in a window, under the lowest free gaugeNN (none past
// gauge99), after the window's other gauge lines and written as they are.
struct AddGauge {
    std::string section;
    std::optional<int> number;  // the NN it expects to take; none: whichever is free
    std::string module;
    std::optional<std::string> gauge;  // none: the module's only gauge
    int32_t x = 0, y = 0;
    std::optional<int32_t> width, height;
    std::optional<std::string> parameters;
    bool operator==(const AddGauge&) const = default;
};

// A key of a window (file, size_mm, window_pos, ident, ...): its value
// replaced (numbers one by one, window_keys.h), or the key added after the
// window's last key that is not a gauge line.
struct SetKey {
    std::string section;
    std::string key;
    Expected expect;
    std::string value;
    bool operator==(const SetKey&) const = default;
};

// A window's title, its WindowNN= line of [Window Titles] (a section that
// is added before the first window when there is none).
struct SetTitle {
    std::string section;  // the window's: "Window03"
    Expected expect;
    std::string value;
    bool operator==(const SetTitle&) const = default;
};

// A key line removed, its line end with it.
struct RemoveLine {
    std::string section;
    std::string key;
    Expected expect;  // its value
    bool operator==(const RemoveLine&) const = default;
};

// A new window section, numbered next after the windows the simulator
// loads (so that it never leaves a gap), after the last of them, with its
// keys. Its title is a SetTitle of its own.
struct AddWindow {
    std::optional<int> number;  // the NN it expects to take; none: the next
    std::vector<std::pair<std::string, std::string>> keys;  // key, value, in this order
    bool operator==(const AddWindow&) const = default;
};

// A key written under another name ("windowsize_ratio" to
// "window_size_ratio", "guage03" to "gauge03"); its value stays.
struct RenameKey {
    std::string section;
    std::string key;  // as it is now
    std::string to;
    bool operator==(const RenameKey&) const = default;
};

// A section header written under another name ("[Windw00]" to
// "[Window00]"); a header without its "]" gets one.
struct RenameSection {
    std::string section;  // as it is now
    std::string to;
    bool operator==(const RenameSection&) const = default;
};

using Edit = std::variant<SetGaugeField, SetGaugeLine, AddGauge, SetKey, SetTitle, RemoveLine,
                          AddWindow, RenameKey, RenameSection>;

// The stable names of the operations and of the gauge fields, for the
// JSON form and the command line: "set-gauge-field", "x", ...
std::string_view edit_name(const Edit& edit);
std::string_view gauge_field_name(GaugeField field);
std::optional<GaugeField> gauge_field_named(std::string_view name);

// A finding's fix: the edits that do it, all on one line or near it, which
// apply together or not at all.
struct Fix {
    std::vector<Edit> edits;
    bool operator==(const Fix&) const = default;
};

}  // namespace host::panel
