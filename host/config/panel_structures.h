// The structures of a panel configuration (panel.cfg) as the simulator
// reads it for its 2-D panel windows: the windows with their keys and gauge
// lines, the window titles and an alias, each piece with the line and
// column where it is written so that later checks can point at it.
//
// Typed fields hold what the simulator reads. A key that is absent, or
// whose value cannot be read, leaves its field empty; the key line itself
// is still in PanelWindow::keys, and a finding says what is wrong.
// panel_config.h reads a file into them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/gauge_entry.h"
#include "config/panel_findings.h"
#include "config/panel_text.h"
#include "config/source_pieces.h"

namespace host::panel {

// One key=value line of a section, as written.
struct KeyLine {
    TextAt key;               // "File" as written; compare with name
    std::string name;         // the key in lower case: keys are read without regard to case
    TextAt value;             // up to a trailing "//" comment, spaces around it removed
    std::string whole_value;  // with the comment, to the end of the line
    std::optional<SourcePos> comment_at;  // where a trailing "//" starts
};

// A background bitmap key: file=, or a variant for another resolution or
// for night lighting (file_1024=, file_1024_night=, ...).
struct BackgroundFile {
    std::string key;  // lower case: "file", "file_1024_night"
    TextAt path;      // relative to the panel folder, as written ("..\\x.bmp" occurs)
};

// size_mm=w[,h]: the window's design size; gauge coordinates are in its
// units. Without a height, the height follows the background's aspect.
struct DesignSize {
    IntAt width;
    std::optional<IntAt> height;
};

// window_pos=x,y and window_size=w,h: fractions of the screen, 0 to 1.
struct ScreenFraction {
    DecimalAt x;  // window_pos: left edge; window_size: width
    DecimalAt y;  // window_pos: top edge; window_size: height
    // window_size=0.45, one value: y is a copy of x, the tool's assumption
    // (the simulator's reading is not documented; a note says so).
    bool y_assumed = false;
};

struct Color {
    IntAt red, green, blue;  // 0 to 255
};

// ident= as written: a number ("10000") or a name ("GPS_PANEL",
// "MINIPANEL"). The simulator knows more names than the tool does, so a
// name is kept as written and its number may be unknown.
struct WindowIdent {
    TextAt written;  // the number or the name, as written
    // The window's number: as written, or that of a name the tool knows
    // (vocabulary/window_idents.h). Empty for any other name: its number is
    // unknown, not 0.
    std::optional<int32_t> number;
    bool by_name = false;  // written as a name: written.text is the name

    // "225 GPS_PANEL", "10000", "MINIPANEL (number unknown)".
    std::string label() const;
};

struct PanelWindow {
    int number = 0;             // NN of [WindowNN], 0 to 63
    TextAt section;             // "Window03" as written; at is the "["
    std::vector<KeyLine> keys;  // every key line of the section in file order,
                                // unknown keys and repeated keys included

    // The first occurrence of each known key (the simulator reads only that).
    std::vector<BackgroundFile> backgrounds;  // in file order
    std::optional<DesignSize> size_mm;
    std::optional<DecimalAt> window_size_ratio;  // ignored by the simulator when window_size is set
    std::optional<ScreenFraction> window_size;
    std::optional<ScreenFraction> window_pos;  // overrides position
    std::optional<IntAt> position;             // a code of vocabulary/window_positions.h
    std::optional<IntAt> visible;              // 0 or 1
    std::optional<WindowIdent> ident;
    std::optional<Color> background_color;
    std::optional<IntAt> zorder;
    std::optional<IntAt> no_luminous, sizeable, nomenu, child_3d, render_3d_window;  // 0 or 1
    std::optional<DecimalAt> alpha_blend;
    std::optional<TextAt> type;

    // The gauge lines the simulator can read, in file order; a malformed
    // line or a repeated gauge number has a finding and no entry here.
    std::vector<GaugeEntry> gauges;

    // Derived from the whole file.
    std::optional<TextAt> title;   // from [Window Titles]
    bool loaded = false;           // the simulator reads this window (no gap before it)
    std::optional<int> shift_key;  // Shift+N toggles it: N = 1 to 9 by reading order

    // The background for a key ("file" by default), or null.
    const BackgroundFile* background(std::string_view key = "file") const;
    // The gauge line with number NN, or null.
    const GaugeEntry* gauge(int number) const;
};

// A WindowNN= line of [Window Titles].
struct WindowTitle {
    int window = 0;  // NN
    TextAt key;      // "Window03" as written
    TextAt title;    // as written, up to a trailing "//" comment
};

// A [VCockpitNN] section: the gauge lines the simulator draws onto the
// virtual cockpit's texture. They name modules and gauges as a window's
// do; the tool checks those names and draws nothing of them.
struct VirtualCockpit {
    int number = 0;                  // NN
    TextAt section;                  // "VCockpit01" as written; at is the "["
    std::vector<GaugeEntry> gauges;  // in file order, as a window's are read
};

// A VIEW_..._WINDOWS= line of [Views] (VIEW_FORWARD_WINDOWS=MAIN_PANEL,
// GPS_PANEL): the windows a view shows, by ident.
struct ViewWindows {
    TextAt key;
    std::vector<TextAt> idents;  // each a number or a name, as written
};

enum class SectionKind {
    window_titles,    // [Window Titles]
    window,           // [Window00] to [Window63]
    fltsim,           // [fltsim], which may hold alias=
    virtual_cockpit,  // [VCockpitNN]: its gauge lines are read, the rest skipped
    painting,         // [VPaintingNN]: a texture of the model, skipped
    views,            // [Views]: its VIEW_..._WINDOWS= lines are read, the rest skipped
    skipped,          // known, but not part of the 2-D panel: [Default View], [Color]
    unknown,          // including window sections the simulator never asks for ([Window7])
};

struct SectionHeader {
    TextAt name;  // as written between the brackets; at is the "["
    SectionKind kind = SectionKind::unknown;
    bool repeated = false;  // a section of this name came earlier; this one is not read
};

struct PanelConfig {
    std::string file;  // the name used in findings
    TextEncoding encoding = TextEncoding::utf8;
    std::vector<std::string> lines;  // the text as UTF-8, line n at index n - 1

    std::vector<SectionHeader> sections;   // every header in file order
    std::vector<PanelWindow> windows;      // each [WindowNN] in file order (first of each number)
    std::vector<WindowTitle> titles;       // first of each number, in file order
    std::optional<TextAt> alias;           // alias= of [fltsim]: another aircraft's panel folder
    std::vector<VirtualCockpit> cockpits;  // each [VCockpitNN] in file order
    std::vector<ViewWindows> views;        // the VIEW_..._WINDOWS= lines of [Views], in file order

    // The windows the simulator loads, by number, in the order it reads
    // them: Window00, Window01, ... up to the first missing number.
    std::vector<int> reading_order;
    // The loaded windows by number in drawing order, first drawn first:
    // lower idents are drawn first, so later ones cover them (observed; the
    // simulator documents no order). Assumed: a window without a readable
    // ident sorts as ident 0, MAIN_PANEL; one whose ident is a name of
    // unknown number comes after every known number, since every named
    // ident but MAIN_PANEL is a pop-up window; equal places keep their
    // reading order.
    std::vector<int> stacking_order;

    const PanelWindow* window(int number) const;  // null when there is no [WindowNN]
    // The line as written, empty outside the file.
    std::string_view source_line(int line) const;
    // A finding at a place of this file, carrying its source line.
    Finding finding_at(SourcePos at, Severity severity, std::string kind,
                       std::string message) const;
};

}  // namespace host::panel
