// Everything the tool says about a panel, once: the modules and where each
// was found, the windows with their boxes, the gauge lines with their boxes
// and what each shows, what each button does, and the findings. Plain
// values, built from a running session (panel_run.h), printed as text or
// JSON by the command line and served as JSON to the live page, so that
// all three say the same.
//
// Boxes are in pixels: a gauge's `box` in its window's picture (the
// window's background, or its plate), its `on_screen` box where the window
// lies on the screen; a mouse area's `box` in its gauge's bitmap.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/panel_findings.h"

namespace host::panel {

struct ReportBox {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ReportBox&) const = default;
};

struct ReportModule {
    std::string module;                // as the panel names it
    std::optional<std::string> refused;  // why the name was not looked for
    std::vector<std::string> tried;    // every path looked at, in order
    std::optional<std::string> found;  // the path that won
    std::optional<std::string> kind;   // its kind: "gau", "dll", "xml-folder", "cabinet"
    std::vector<std::string> also_found;
    std::vector<std::string> xml_gauges;  // the gauges an XML folder or cabinet holds
};

struct ReportWindow {
    std::string section;  // "Window03"
    int number = 0;
    bool loaded = false;  // false past a gap in the numbering
    std::optional<int32_t> ident;        // null: a name whose number is not known
    std::optional<std::string> ident_written;
    std::string ident_label;             // "225 GPS_PANEL"
    std::optional<std::string> title;
    std::optional<int> shift_key;
    bool visible_at_start = false;
    // How its picture is drawn: "background", "plate", or nothing, for
    // the reason in not_drawn.
    std::optional<std::string> drawn;
    std::optional<std::string> not_drawn;
    int width = 0, height = 0;           // its picture; 0 when it has no size
    std::optional<ReportBox> on_screen;  // loaded windows with a size
    std::optional<std::string> background;  // the bitmap's path, when found
    std::vector<size_t> gauges;          // ids, in line order
};

struct ReportArea {
    std::string kind;  // "parent" or "child"
    int32_t x = 0, y = 0, width = 0, height = 0;  // in the gauge's bitmap pixels
    bool clickable = false;
    bool covered = false;  // by a gauge drawn later
    uint32_t help_id = 0;
    uint32_t event_id = 0;  // clickable without a click function: the host sends it
};

// What lies under each point of a gauge (mouse_areas.h, AreaMap): cell
// edges in its bitmap's pixels, and by cell the index of the area whose
// tooltip shows and of the click area hit, -1 for none.
struct ReportHits {
    std::vector<double> xs, ys;
    std::vector<std::vector<int>> tooltip, click;
};

struct ReportNeedle {
    uint32_t token = 0;
    double low = 0, high = 0;  // the simulator values that sweep the dial
    double reading_low = 0, reading_high = 0;
    std::string value_unit, reading_unit;
};

struct ReportGauge {
    size_t id = 0;
    std::string window;  // its section
    std::string key;     // "gauge03"
    int line = 0;
    std::string module;
    std::optional<std::string> gauge;  // empty for the bare-module form
    std::optional<std::string> parameters;
    int parameters_column = 0;
    std::string state;  // "running", "module not found", "gauge not found", "stopped"
    std::optional<std::string> failure;
    ReportBox box;
    std::optional<ReportBox> on_screen;
    uint32_t layout = 0;  // the header's layout, 0 when no gauge was found
    uint32_t face = 0;
    int bitmap_width = 0, bitmap_height = 0;
    std::vector<ReportArea> areas;
    ReportHits hits;
    std::vector<ReportNeedle> needles;
};

struct ReportEffect {
    std::string action;  // "opens", "closes", "toggles"
    int32_t ident = 0;
    std::vector<std::string> windows;  // the sections it reaches: every window of the ident
    bool operator==(const ReportEffect&) const = default;
};

struct ReportButton {
    size_t gauge = 0;  // its id
    std::string window;
    std::string key;
    std::string gauge_name;
    int line = 0;
    std::vector<int32_t> closes_at_start;
    std::vector<ReportEffect> click;
    std::vector<uint32_t> other_events;
    bool sent_by_host = false;
    std::optional<std::string> failure;
    std::optional<std::string> unknown_area;
    std::string does;  // in words
};

// A gauge line of a virtual cockpit: what its names were matched to.
struct ReportCockpitGauge {
    std::string key;  // "gauge03"
    int line = 0;
    std::string module;
    std::optional<std::string> gauge;
    std::string state;  // "found", "module not found", "gauge not found", "XML"
};

struct ReportCockpit {
    std::string section;  // "VCockpit01"
    std::vector<ReportCockpitGauge> gauges;
};

// A finding's fix as compilers give theirs to editors: the bytes of the
// file it replaces, from begin up to end, and the text (UTF-8) that takes
// their place, in the file's own encoding when it is written.
struct ReportFix {
    std::string file;
    size_t begin = 0, end = 0;
    std::string text;
};

struct ReportFinding {
    Finding finding;
    std::optional<size_t> gauge;         // the gauge line it is on
    std::optional<std::string> window;   // else the window section it is in
    std::optional<ReportFix> fix;
};

struct PanelReport {
    std::string panel;  // the panel.cfg read
    std::string digest;  // its SHA-256 as read, which an edit made from this report expects
    int screen_width = 0, screen_height = 0;
    std::vector<ReportModule> modules;
    std::vector<ReportWindow> windows;  // every [WindowNN] section, in file order
    std::vector<size_t> stacking;       // indices of windows, first drawn first
    std::vector<ReportGauge> gauges;
    std::vector<ReportButton> buttons;
    std::vector<ReportCockpit> cockpits;  // every [VCockpitNN], in file order
    std::vector<ReportFinding> findings;  // by line and column

    // Findings that are not notes.
    int counted_findings() const;
};

}  // namespace host::panel
