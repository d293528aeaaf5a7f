// A panel brought to life, as the simulator runs it once the flight has
// started: every gauge line of a PanelScene bound to its module's gauge and
// set up as the simulator sets it up (a layout-800 gauge's service code 2
// with its parameter string, a layout-610 gauge's query, install and
// initialize), each needle reading the simulator's values, and which
// windows are open. A click hit-tests the gauge's mouse rectangles
// (mouse_areas.h) and runs through the gauge's own code; the windows it
// opens, closes and toggles show and hide, and everything it sends goes
// into an event log.
//
// Each gauge's code runs through its driver (runtime/gauge_driver.h). The
// report (panel_report.h), the pictures (draw_window) and the live page all
// read one session, so they cannot disagree. A gauge that cannot be set up
// (its code fails, or it has no element to draw) or whose code fails later
// (a fault, or the processor-time limit) is stopped and is a finding at its
// line: its code is not run again in this session, what stopped it is
// kept, and every other gauge goes on.
//
// Not thread-safe: module code is not re-entrant, so one thread runs a
// session.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "panel/mouse_areas.h"
#include "config/panel_findings.h"
#include "panel/panel_scene.h"
#include "panel/window_effects.h"
#include "render/gauge_pose.h"
#include "render/needle_range.h"
#include "runtime/gauge_driver.h"

namespace host::panel {

// Why a gauge line shows nothing of its own.
enum class NotRunning {
    running,
    module_not_found,  // no module file of that name, or one that cannot be loaded
    gauge_not_found,   // the module has no gauge of that name
    xml,               // an XML gauge: found, but not drawn
    not_run,           // of a module read without running it: drawn from its records
    stopped,           // its code failed: `failure` says how
};

struct LiveGauge {
    size_t id = 0;                         // its index in PanelSession::gauges()
    const SceneWindow* window = nullptr;   // the window whose line it is
    const SceneGauge* line = nullptr;      // the gauge line and what it names
    size_t index_in_window = 0;            // of window->gauges
    NotRunning state = NotRunning::running;
    std::optional<Error> failure;          // stopped: what the code did

    uint32_t face = 0;                     // the first element's bitmap as set up
    std::optional<uint32_t> tooltip;       // layout 800: the first MouseRect's help_id as set up
    PixelSize own;                         // the face's size in pixels
    Rect box;                              // in the window's picture
    std::vector<MouseRectRecord> rects;    // as the host received them
    std::vector<MouseArea> areas;
    std::vector<bool> area_covered;        // by a gauge drawn later, for each area
    std::vector<render::NeedlePose> needles;        // in element-tree order
    std::vector<render::NeedleRange> needle_ranges;  // the same order
    std::vector<HostCall> set_up_calls;    // what its set-up sent

    // Changes whenever what the gauge shows changes.
    uint64_t version = 1;

    bool running() const { return state == NotRunning::running; }
    // Whether it is drawn: running, or shown as its records start it.
    bool drawn() const { return running() || (state == NotRunning::not_run && own.width > 0); }
    // What it shows now, for drawing.
    render::GaugePose pose() const;

  private:
    friend class PanelSession;
    std::optional<GaugeDriver> driver_;  // while it runs
};

struct LiveWindow {
    const SceneWindow* scene = nullptr;
    int32_t ident = 0;             // MAIN_PANEL when ident= is absent
    bool ident_known = true;       // false for a name whose number is not known
    bool open_at_start = false;    // visible=, and no set-up closed it
    bool open = false;
    std::vector<size_t> gauges;    // ids, in line order

    // Whether a command for `number` reaches it: every window of an ident
    // is reached (the tool's assumption for idents shared on purpose), none
    // whose ident's number is not known.
    bool has_ident(int32_t number) const { return ident_known && ident == number; }
};

struct LogEntry {
    enum class Kind { event, window, no_window, fault };
    uint64_t sequence = 0;
    int gauge = -1;  // its id, -1 for the panel
    Kind kind = Kind::event;
    uint32_t event = 0;
    uint32_t value = 0;
    uint64_t times = 1;
    std::string text;
};
std::string_view log_kind_name(LogEntry::Kind kind);  // "event", "window", "no-window", "fault"

// What one click did.
struct ClickOutcome {
    const MouseArea* area = nullptr;  // the click area hit; null: nothing there
    bool sent_by_host = false;        // the area names an event and no function
    CallEffects effects;              // every window effect and event, in order
    std::vector<LogEntry> logged;
    std::optional<std::string> over_budget;  // the call budget ended the click
};

struct SessionOptions {
    // The simulator values the needles read at start (token -> value); 0
    // for any other token.
    std::map<uint32_t, double> values;
};

class PanelSession {
  public:
    static Result<std::unique_ptr<PanelSession>> start(std::unique_ptr<PanelScene> scene,
                                                       const SessionOptions& options = {});
    PanelSession(const PanelSession&) = delete;
    PanelSession& operator=(const PanelSession&) = delete;

    const PanelScene& scene() const { return *scene_; }
    const std::vector<LiveGauge>& gauges() const { return gauges_; }
    // The loaded windows, in reading order.
    const std::vector<LiveWindow>& windows() const { return windows_; }
    const LiveWindow* window(int number) const;
    const std::deque<LogEntry>& log() const { return log_; }
    // What running the gauges found: set-ups and needles that failed, click
    // areas covered by later gauges.
    const std::vector<Finding>& findings() const { return findings_; }

    // A click at (fx, fy), fractions of the gauge's box, on the gauge that is
    // line `gauge` (an index of its window's gauges) of window `number`.
    Result<ClickOutcome> click(int number, size_t gauge, double fx, double fy);
    // The same, on the middle of the gauge's first click area; a gauge
    // without one does nothing.
    Result<ClickOutcome> click_first_area(int number, size_t gauge);
    // A needle (of the gauge's needles, in tree order) at a simulator value.
    Result<render::NeedlePose> set_needle(size_t gauge_id, size_t needle, double value);
    // The same at the simulator value for which the needle's own code gives
    // `reading` (its dial's figure: 120 for 120 °F), found by running it
    // (render/reading_search.h); fails when the needle never shows it.
    Result<render::NeedlePose> set_needle_reading(size_t gauge_id, size_t needle, double reading);
    Status set_open(int number, bool open);
    // Every window open or hidden again as it was when the flight started.
    void reset_windows();

    // Runs `trial` and then puts the session back as it was before: the
    // windows, the log, every module's image and every gauge's own state.
    // What a click would do, without doing it.
    template <class Trial>
    auto without_keeping(Trial trial) -> decltype(trial(*this));

    // Takes over what the designer set on the session this one replaces
    // (the same panel, read again): which windows are open, by section
    // name; needle values, by window, gauge line and gauge; the event log.
    void keep_state_of(const PanelSession& earlier);

  private:
    struct Saved;
    explicit PanelSession(std::unique_ptr<PanelScene> scene) : scene_(std::move(scene)) {}
    void bind_gauges();
    void set_up(LiveGauge& gauge, const SessionOptions& options);
    void read_first_frame(LiveGauge& gauge);
    void place(LiveGauge& gauge);
    void find_covered_clicks();
    void stop(LiveGauge& gauge, const Error& error, std::string_view during);
    void note_without_mouse_rects(const LiveGauge& gauge);
    std::vector<LogEntry> apply(LiveGauge& gauge, const std::vector<HostCall>& calls);
    void apply_window(LiveGauge& gauge, const WindowEffect& effect, uint64_t times,
                      uint32_t event, std::vector<LogEntry>& logged);
    LogEntry& add_log(LogEntry entry);
    Saved save() const;
    void restore(Saved saved);

    std::unique_ptr<PanelScene> scene_;
    std::vector<LiveGauge> gauges_;
    std::vector<LiveWindow> windows_;
    std::deque<LogEntry> log_;
    uint64_t next_sequence_ = 1;
    std::vector<Finding> findings_;
    // Click functions of a module that ran past the time limit once, with
    // whose they were ("the one of gauge02 (X)"): they are not run again, so
    // that every button sharing a function that never returns costs the
    // limit once, not once each.
    std::map<std::pair<const render::GaugeModule*, uint32_t>, std::string> hung_;
};

struct PanelSession::Saved {
    std::vector<bool> open;
    std::deque<LogEntry> log;
    uint64_t next_sequence = 0;
    std::vector<explain::ModuleSnapshot> images;
    std::vector<std::vector<uint8_t>> instances;  // each gauge's own header copy
};

template <class Trial>
auto PanelSession::without_keeping(Trial trial) -> decltype(trial(*this)) {
    Saved saved = save();
    auto result = trial(*this);
    restore(std::move(saved));
    return result;
}

}  // namespace host::panel
