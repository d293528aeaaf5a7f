// The keys of a [WindowNN] section that the simulator reads: each row says
// what the key takes, which field of the window it fills and how an edit
// writes it, so that reading a key line and writing one are both a look-up
// of its row.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace host::panel {

enum class WindowValue {
    path,           // a bitmap file name
    design_size,    // one or two whole numbers
    ratio,          // a decimal above 0
    fraction_pair,  // two decimals from 0 to 1
    position_code,  // a whole number, 0 to 8
    flag,           // 0 or 1
    ident,          // a window number or name
    color,          // three whole numbers, 0 to 255
    whole,          // a whole number
    decimal,        // a decimal number
    text,           // taken as written
};

// How an edit writes a key's value: a text as a whole (a path, an ident),
// or numbers field by field, each comma-separated value in its place, so
// that only the numbers that change are rewritten.
enum class Written { as_text, by_fields };

struct PanelWindow;
class ValueReader;

struct WindowKey {
    std::string_view name;  // lower case: keys are read without regard to case
    WindowValue value;
    // Reads the value into the window's field for this key (its finding
    // when the value cannot be read).
    void (*fill)(ValueReader& value, PanelWindow& window);
    Written written;
    std::string_view usage;  // how to write it, for messages
};

// Every known key except the gauge lines (gaugeNN=).
std::span<const WindowKey> window_keys();

// The known key of that name (any case), or null.
const WindowKey* find_window_key(std::string_view name);

// gaugeNN with two digits: NN; otherwise nothing.
std::optional<int> gauge_key_number(std::string_view name);
// "gauge" followed by digits of another count ("gauge1", "gauge100"):
// a gauge line the simulator never asks for.
bool is_misnumbered_gauge_key(std::string_view name);

struct KeyLine;
struct IniLine;
class FindingCollector;

// Reads a known key's value into window through its row's fill (key is a
// key of window_keys()).
// line is the whole line as written, ini its split, key_line the public form.
void read_window_key(const WindowKey& key, std::string_view line, int line_number,
                     const IniLine& ini, const KeyLine& key_line, PanelWindow& window,
                     FindingCollector& findings);

}  // namespace host::panel
