// A panel brought to life: every window section of a panel.cfg placed on a
// screen, every gauge line bound to its module's gauge and set up as the
// simulator sets it up, so that clicks run the module's code and the
// windows it opens, closes and toggles show and hide. Not thread-safe: the
// server runs one request against it at a time.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "gauge_modules.h"
#include "panel/panel_config.h"
#include "panel/window_layout.h"
#include "records/gauge_records.h"
#include "runtime/classic_driver.h"
#include "runtime/serviced_driver.h"

namespace panelhost::serve {

struct PanelSource {
    std::string config;  // the panel.cfg
    std::string folder;  // the panel folder it lies in
    std::optional<std::string> gauges_folder;
    // The screen; 0 x 0: chosen so that the first window with a window_size
    // is shown at its background's own pixel size, as panelhost panel does.
    int screen_width = 0;
    int screen_height = 0;
};

struct ScreenBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// A note about one line of the configuration, shown beside what it concerns:
// the reader's findings, and what running the panel found.
struct PanelFinding {
    int line = 0;  // 0: the whole file
    int column = 0;
    std::string severity;  // "error", "warning" or "note"
    std::string text;
    std::string kind;  // the reader's kind of finding; empty for the panel's own
};

// A gauge line as the panel uses it.
struct GaugeLine {
    int line = 0;
    std::string key;     // "gauge03"
    std::string module;  // "Sarvek_Instr"
    std::string gauge;   // empty for the bare-module form
    int x = 0, y = 0;
    std::optional<int> width, height;
    std::optional<std::string> parameters;  // as the gauge receives it
    int parameters_column = 0;              // where it starts on the line, from 1
};

struct NeedleView {
    uint32_t token = 0;
    double value = 0;  // the simulator value, in the token's unit
    double reading = 0;
    double low = 0, high = 0;  // the simulator values that sweep the dial
    double reading_low = 0, reading_high = 0;
    std::string value_unit;    // "knots"
    std::string reading_unit;  // "mph"
    double direction = 0;      // degrees clockwise from straight up
};

struct RectView {
    host::Box box;  // in the gauge's background pixels
    uint32_t kind = 0;
    uint32_t help_id = 0;
    uint32_t event_id = 0;
    bool clickable = false;
    uint32_t click_fn = 0;     // 0: the host sends event_id itself
    uint32_t click_flags = 0;  // the kinds of click it listens for
};

struct GaugeView {
    int id = 0;
    int window = 0;  // index into windows()
    GaugeLine line;
    std::string label;  // "Sarvek_Instr!GPS_Toggle"
    ScreenBox box;      // in the window's on-screen pixels
    bool running = false;
    std::vector<PanelFinding> findings;
    std::optional<std::string> fault;         // the module's code failed; the gauge is stopped
    int bitmap_width = 0, bitmap_height = 0;  // its background, which rectangles refer to
    uint32_t face = 0;                        // the background's bitmap as set up
    std::vector<RectView> rects;
    std::vector<NeedleView> needles;
    uint64_t picture = 1;  // changes whenever what it shows does

    // The module's side.
    GaugeModule* module = nullptr;
    const host::GaugeHeaderRecord* header = nullptr;
    std::optional<host::GaugeInstance> instance;  // layout 800
    std::optional<host::ClassicGauge> classic;    // layout 610
};

struct WindowView {
    int index = 0;
    std::string section;  // "Window03"
    int number = 0;
    std::optional<int32_t> ident;
    std::string ident_label;  // "225 GPS_PANEL"
    std::string title;
    ScreenBox box;
    // The window's picture (background pixels) and its size_mm units; the
    // picture is shown stretched to box.
    host::panel::WindowGeometry geometry;
    bool loaded = true;  // false past a gap in the numbering
    bool visible = false;
    bool visible_at_start = false;
    std::optional<std::string> background;  // the bitmap's path
    std::vector<int> gauges;
    std::vector<PanelFinding> findings;
    uint64_t picture = 1;
};

struct LogEntry {
    uint64_t sequence = 0;
    int gauge = -1;
    std::string kind;  // "event", "window", "no-window", "fault"
    uint32_t event = 0;
    uint32_t value = 0;
    std::string text;
};

// The needles of a gauge's element trees, in tree order.
std::vector<const host::ElementRecord*> needles_of(const host::GaugeHeaderRecord& header);

class LivePanel {
  public:
    static host::Result<std::unique_ptr<LivePanel>> load(const PanelSource& source);

    const PanelSource& source() const { return source_; }
    const std::vector<WindowView>& windows() const { return windows_; }
    const std::vector<GaugeView>& gauges() const { return gauges_; }
    const std::deque<LogEntry>& log() const { return log_; }
    const std::vector<PanelFinding>& findings() const { return findings_; }
    // Loaded windows (indices) by drawing order: lower idents first, so later
    // ones cover them.
    std::vector<int> stacking() const;
    // Every file whose change changes the panel.
    std::vector<std::string> inputs() const;

    // A click at (fx, fy), fractions of the gauge's width and height. The
    // entries it logged are returned.
    host::Result<std::vector<LogEntry>> click(int gauge, double fx, double fy);
    host::Result<NeedleView> set_needle(int gauge, int needle, double value);
    host::Status show_window(int window, bool visible);
    // What the designer set on the panel this one replaces: which windows
    // show (by section name), needle values (by window, gauge line and
    // gauge) and the event log.
    void keep_state_of(const LivePanel& earlier);

  private:
    explicit LivePanel(PanelSource source);
    void place_windows(const host::panel::PanelRead& read);
    void file_findings(const host::panel::PanelRead& read);
    void bind_gauges();
    void start_gauges();
    void explain_parameters(GaugeView& gauge);
    void read_rects(GaugeView& gauge, uint32_t list);
    void read_needles(GaugeView& gauge);
    void stop(GaugeView& gauge, const host::Error& error);
    std::vector<LogEntry> apply_notes(GaugeView& gauge);
    void window_command(GaugeView& gauge, uint32_t event, int32_t ident, uint64_t times,
                        std::vector<LogEntry>& logged);
    LogEntry& add_log(LogEntry entry);

    PanelSource source_;
    GaugeModules modules_;
    std::vector<WindowView> windows_;
    std::vector<GaugeView> gauges_;
    std::vector<PanelFinding> findings_;
    std::vector<int> stacking_;
    std::deque<LogEntry> log_;
    uint64_t next_sequence_ = 1;
};

}  // namespace panelhost::serve
