/*
 * Turns a panel configuration into windows and running gauges, then carries clicks and needle
 * values into the gauges' own code. Loading places the windows, files the reader's findings, finds
 * each gauge's module and sets the gauges up; each step works on the window and gauge lists the
 * earlier ones filled, where a position in the list is also the id. What a module asks of the host
 * waits in its services until apply_notes turns it into window changes, mouse rectangles and log
 * entries, which happens after set-up calls and clicks. A gauge that fails is stopped by itself,
 * with its reason kept and logged, while the others go on.
 */
#include "live_panel.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/address.h"
#include "core/nearest_name.h"
#include "needle_scale.h"
#include "records/module_resources.h"
#include "records/record_layout.h"
#include "runtime/module_call.h"
#include "vocabulary/host_events.h"
#include "vocabulary/window_idents.h"
#include "window_placement.h"

namespace panelhost::serve {
namespace {

namespace fs = std::filesystem;
namespace v = host::vocabulary;

// The service code the simulator sends when it sets a gauge up, before it
// first draws it.
constexpr uint32_t kServiceSetUp = 2;

// Repeats of one event up to this many get a log entry each.
constexpr uint64_t kRepeatsLoggedEach = 10;

// Walks the tree depth first, a needle before the needles among its own children. That order is
// what a needle's index means in read_needles and set_needle, so changing it would move the wrong
// needles.
void collect_needles(const std::vector<host::ElementRecord>& elements,
                     std::vector<const host::ElementRecord*>& needles) {
    for (const auto& element : elements) {
        if (element.is_needle()) needles.push_back(&element);
        collect_needles(element.children, needles);
    }
}

// "Fuel!Left" for gauge Left of module Fuel, or just "Fuel" when the line names no gauge. Besides
// heading the log texts, the label is part of what keep_state_of matches gauges by.
std::string gauge_label(const GaugeLine& line) {
    return line.gauge.empty() ? line.module : line.module + "!" + line.gauge;
}

// Width, height and parameters are copied only when the line gives them, so that later steps can
// tell a missing value from a zero or an empty one.
GaugeLine gauge_line(const host::panel::GaugeEntry& entry) {
    GaugeLine line;
    line.line = entry.key.at.line;
    line.key = entry.key.text;
    line.module = entry.module.text;
    if (entry.gauge) line.gauge = entry.gauge->text;
    line.x = entry.x.value;
    line.y = entry.y.value;
    if (entry.width) line.width = entry.width->value;
    if (entry.height) line.height = entry.height->value;
    // The column is kept with the text because the explainer counts from the start of the string,
    // while a finding needs a column of the whole line.
    if (entry.parameters) {
        line.parameters = entry.parameters->text;
        line.parameters_column = entry.parameters->at.column;
    }
    return line;
}

}  // namespace

// The pointers lead into the header's own element records, so they hold only as long as those do.
// Each call gives the same order, which lets set_needle pair this list with the gauge's stored
// views by index.
std::vector<const host::ElementRecord*> needles_of(const host::GaugeHeaderRecord& header) {
    std::vector<const host::ElementRecord*> needles;
    collect_needles(header.elements, needles);
    return needles;
}

// modules_ is built from source_, not from the parameter, which has been moved from by then. This
// relies on source_ being declared before modules_ in the class, since members are initialised in
// that order.
LivePanel::LivePanel(PanelSource source)
    : source_(std::move(source)), modules_(source_.folder, source_.gauges_folder) {}

// Only a configuration that cannot be read fails the load. A missing module, an unknown gauge or a
// gauge that faults becomes a finding or a stopped gauge of a panel that still loads.
host::Result<std::unique_ptr<LivePanel>> LivePanel::load(const PanelSource& source) {
    auto read = host::panel::read_panel_file(source.config);
    if (!read) return read.error();
    // choose_screen works on a copy, and the panel is made from that copy, so the caller's source
    // stays as it was given.
    PanelSource placed = source;
    choose_screen(read->config.windows, placed);
    std::unique_ptr<LivePanel> panel(new LivePanel(placed));
    panel->place_windows(*read);
    panel->file_findings(*read);
    panel->bind_gauges();
    panel->start_gauges();
    return panel;
}

// Makes one view for each window section and one for each gauge line, in file order. Ids are taken
// from the list sizes before the push, so windows_[w.index] and gauges_[g.id] lead back to the
// same view; the lists must not be reordered afterwards.
void LivePanel::place_windows(const host::panel::PanelRead& read) {
    for (const host::panel::PanelWindow& section : read.config.windows) {
        WindowView w = place_window(section, source_);
        w.index = int(windows_.size());
        for (const host::panel::GaugeEntry& entry : section.gauges) {
            GaugeView g;
            g.id = int(gauges_.size());
            g.window = w.index;
            g.line = gauge_line(entry);
            g.label = gauge_label(g.line);
            w.gauges.push_back(g.id);
            gauges_.push_back(std::move(g));
        }
        windows_.push_back(std::move(w));
    }
    // Turns the window numbers of the stacking order into positions in windows_. With windows
    // numbered 1 and 3 at positions 0 and 1, the order 3, 1 becomes 1, 0. A number that no window
    // has is passed over.
    for (int number : read.config.stacking_order)
        for (const WindowView& w : windows_)
            if (w.number == number) stacking_.push_back(w.index);
}

// Each of the reader's findings goes beside what it concerns: the gauge
// whose line it is on, else the window whose section holds it, else the
// panel.
void LivePanel::file_findings(const host::panel::PanelRead& read) {
    // Holds the line each window's section starts on, at the window's own index. This works
    // because place_windows made the views in the order of config.windows.
    std::vector<int> section_lines;
    for (const WindowView& w : windows_)
        section_lines.push_back(read.config.windows[size_t(w.index)].section.at.line);
    for (const host::panel::Finding& f : read.findings) {
        PanelFinding finding{f.line, f.column, std::string(host::panel::severity_name(f.severity)),
                             f.message, f.kind};
        // A finding on a gauge's own line goes to that gauge and to nothing else; the window
        // search below is for the remaining lines.
        auto gauge = std::find_if(gauges_.begin(), gauges_.end(),
                                  [&](const GaugeView& g) { return g.line.line == f.line; });
        if (gauge != gauges_.end()) {
            gauge->findings.push_back(finding);
            continue;
        }
        int owner = -1;
        for (size_t i = 0; i < section_lines.size(); ++i)
            if (f.line >= section_lines[i] &&
                (owner < 0 || section_lines[i] > section_lines[size_t(owner)]))
                owner = int(i);
        // A line after the last window's keys may belong to another section.
        bool in_window = owner >= 0;
        if (in_window) {
            for (const auto& header : read.config.sections)
                if (header.name.at.line > section_lines[size_t(owner)] &&
                    header.name.at.line <= f.line)
                    in_window = false;
        }
        if (in_window)
            windows_[size_t(owner)].findings.push_back(finding);
        else
            findings_.push_back(finding);
    }
}

// Gives each gauge its module and header, or a finding that says why it has none. Nothing is run
// here, and a gauge left without a header is skipped by the set-up in start_gauges.
void LivePanel::bind_gauges() {
    for (GaugeView& g : gauges_) {
        auto module = modules_.get(g.line.module);
        if (!module) {
            g.findings.push_back({g.line.line, 0, "error",
                                  "unknown module '" + g.line.module +
                                      "': " + module.error().text() +
                                      "; the simulator skips this line without a word",
                                  "gauge-unknown-module"});
        } else if (const auto* header = (*module)->find_gauge(g.line.gauge)) {
            // Module and header are set together, so later code tests only the header before it
            // uses either.
            g.module = *module;
            g.header = header;
        } else {
            // The names of the module's gauges are gathered only to suggest the nearest one for a
            // misspelt name.
            std::vector<std::string_view> names;
            for (const auto& gauge : (*module)->records->gauges) names.push_back(gauge.gauge_name);
            std::string text = "no gauge '" + g.line.gauge + "' in " + g.line.module + ".gau";
            if (auto near = host::nearest_name(g.line.gauge, names))
                text += "; did you mean " + std::string(*near) + "?";
            g.findings.push_back({g.line.line, 0, "error",
                                  text + "; the simulator skips this line without a word",
                                  "gauge-unknown-gauge"});
        }
    }
}

// Clearing running is what makes click and set_needle refuse the gauge from now on. Its needles,
// rectangles and findings stay as they are, and the fault text is kept for click's refusal.
void LivePanel::stop(GaugeView& gauge, const host::Error& error) {
    gauge.running = false;
    gauge.fault = error.text();
    gauge.picture++;
    add_log({0, gauge.id, "fault", 0, 0, gauge.label + " stopped: " + error.text()});
}

// Replaces the whole list, at set-up and again whenever the module installs another one. The old
// rectangles are dropped first, so after a failed read the gauge has none and a click hits
// nothing, but it keeps running.
void LivePanel::read_rects(GaugeView& gauge, uint32_t list) {
    gauge.rects.clear();
    auto rects = host::read_mouse_rects(gauge.module->image->range(), list);
    if (!rects) {
        gauge.findings.push_back(
            {gauge.line.line, 0, "error", rects.error().text(), "gauge-fault"});
        return;
    }
    for (const auto& r : *rects) {
        if (r.rect_kind == host::layout::mouse_rect::kind_end) break;
        // A close entry only ends a parent's children; it covers nothing.
        if (r.rect_kind == host::layout::mouse_rect::kind_close) continue;
        // Every rectangle kept here is listed, but only a child that has a click function or an
        // event to send can be clicked.
        gauge.rects.push_back({r.box, r.rect_kind, r.help_id, r.event_id,
                               r.rect_kind == host::layout::mouse_rect::kind_child &&
                                   (r.click_fn != 0 || r.event_id != 0),
                               r.click_fn, r.click_flags});
    }
}

// Describes every needle at value 0, in the order of needles_of. The first one that fails stops
// the gauge, and the list then holds only the needles before it.
void LivePanel::read_needles(GaugeView& gauge) {
    gauge.needles.clear();
    for (const host::ElementRecord* needle : needles_of(*gauge.header)) {
        auto view = describe_needle(*needle, 0);
        if (!view) {
            stop(gauge, view.error());
            return;
        }
        gauge.needles.push_back(*view);
    }
}

// The parameter string's probable mistakes, found by running the module's
// code on it and on variations of it, each at its column of the line. The
// explainer leaves the module as it found it, so this runs before the
// gauges are set up for the panel.
void LivePanel::explain_parameters(GaugeView& g) {
    // Only gauges of the 800 layout that were given a parameter string have anything to explain.
    if (!g.header->is_layout_800() || !g.line.parameters) return;
    auto explained = g.module->explainer->explain(*g.header, g.line.parameters);
    if (!explained) return;  // set-up will report a gauge that cannot run
    // The warning's column is added to the column where the string starts: 4 into a string at
    // column 30 is reported at column 34.
    for (const host::explain::Warning& w : explained->warnings)
        g.findings.push_back({g.line.line, g.line.parameters_column + int(w.column), "warning",
                              w.message, "parameter-warning"});
}

// Works in three passes over all gauges. Parameters are explained for every gauge before any is
// set up, since gauges may share a module; then the loaded windows' gauges are set up; last, every
// gauge gets its box, including those that were skipped or stopped.
void LivePanel::start_gauges() {
    for (GaugeView& g : gauges_)
        if (g.header && windows_[size_t(g.window)].loaded) explain_parameters(g);
    for (GaugeView& g : gauges_) {
        const WindowView& w = windows_[size_t(g.window)];
        if (!g.header || !w.loaded) continue;
        // Set before the module's code is called, because stop() clears it and the test after the
        // classic steps reads it.
        g.running = true;
        if (g.header->is_layout_800()) {
            auto instance = host::GaugeInstance::create(*g.header, g.line.parameters);
            if (!instance) {
                stop(g, instance.error());
                continue;
            }
            g.instance.emplace(std::move(*instance));
            // The gauge is told to set itself up before its rectangles, bitmap and needles are
            // read.
            auto set_up = g.instance->notify(kServiceSetUp);
            // Notes are applied even when the set-up failed, so that what the module asked for
            // first is still logged. They are held by the module's services, and notes left there
            // would be taken up with the next call that uses them.
            apply_notes(g);
            if (!set_up) {
                stop(g, set_up.error());
                continue;
            }
            // read_rects replaces the list, so a list named in the header takes the place of one
            // the module installed during set-up.
            if (g.header->mouse_rects_address) read_rects(g, g.header->mouse_rects_address);
        } else {
            g.classic.emplace(*g.header);
            // The three routines run in this order, and a failure keeps the later ones from being
            // called. The break leaves only this inner loop, so running is tested after it to skip
            // the rest of the gauge's set-up.
            for (auto step :
                 {host::layout::ClassicRoutine::query, host::layout::ClassicRoutine::install,
                  host::layout::ClassicRoutine::initialize}) {
                auto result = g.classic->call(step, 0);
                apply_notes(g);
                if (!result) {
                    stop(g, result.error());
                    break;
                }
            }
            if (!g.running) continue;
        }
        // The first element's bitmap is the gauge's face. Its size is the one that clicks are
        // measured in and that the gauge's box is worked out from.
        if (!g.header->elements.empty()) {
            g.face = host::read_word(g.header->elements.front().address +
                                     host::layout::element::resource_id);
            if (auto bitmap = host::read_bitmap_resource(*g.module->image, g.face)) {
                g.bitmap_width = bitmap->width();
                g.bitmap_height = bitmap->height();
            } else {
                // A face that cannot be read is a finding, not a fault: the gauge goes on running,
                // and a width or height of 0 is replaced by 20 in the last pass.
                g.findings.push_back(
                    {g.line.line, 0, "error", bitmap.error().text(), "gauge-fault"});
            }
        }
        // A rectangle of no size covers the whole gauge: the host gave the
        // module the background's size for it.
        for (RectView& r : g.rects) {
            // Both sides must be 0. On a face of 200 by 150, a box of 0 by 0 becomes 200 by 150,
            // while one of 0 by 30 is left alone and can never be hit.
            if (r.box.width == 0 && r.box.height == 0) {
                r.box.width = g.bitmap_width;
                r.box.height = g.bitmap_height;
            }
        }
        // Comes last because describing a needle can stop the gauge.
        read_needles(g);
    }
    // Each gauge where the panel layer places it in the window's picture,
    // then as the picture is stretched onto the screen. A gauge that cannot
    // run keeps a small box, so that its findings have a place.
    for (GaugeView& g : gauges_) {
        const WindowView& w = windows_[size_t(g.window)];
        const host::panel::PixelSize own{g.bitmap_width ? g.bitmap_width : 20,
                                         g.bitmap_height ? g.bitmap_height : 20};
        // Keeps a size missing from the line missing, rather than turning it into 0, when it is
        // passed to gauge_rect.
        auto units = [](const std::optional<int>& v) -> std::optional<double> {
            if (v) return double(*v);
            return std::nullopt;
        };
        const host::panel::Rect r = host::panel::gauge_rect(
            w.geometry, own, g.line.x, g.line.y, units(g.line.width), units(g.line.height));
        // The scale from the window's picture to its box on the screen. A picture 640 wide shown
        // 1280 wide gives 2, so a gauge at x 100 with width 50 lands at 200 with width 100.
        const double sx = double(w.box.width) / w.geometry.pixels.width;
        const double sy = double(w.box.height) / w.geometry.pixels.height;
        g.box.x = int(std::lround(r.x * sx));
        g.box.y = int(std::lround(r.y * sy));
        // A very small gauge keeps at least one pixel: a width of 0.3 would round to 0 and leave
        // no box at all.
        g.box.width = std::max(1, int(std::lround(r.width * sx)));
        g.box.height = std::max(1, int(std::lround(r.height * sy)));
    }
}

// Every entry is numbered here, which is why callers pass 0 as its first field. Numbers keep
// rising when old entries are dropped, so they are not positions in the log. The reference leads
// into the log itself; callers that keep the entry copy it.
LogEntry& LivePanel::add_log(LogEntry entry) {
    entry.sequence = next_sequence_++;
    log_.push_back(std::move(entry));
    // A long session keeps the most recent entries only.
    while (log_.size() > 1000) log_.pop_front();
    return log_.back();
}

// Applies one request to each loaded window with this ident, as several may share it, and logs a
// single entry for them all. Event 0 stands for the toggle_panel_window service, which has no
// event of its own; anything but the open and close events counts as a toggle.
void LivePanel::window_command(GaugeView& gauge, uint32_t event, int32_t ident, uint64_t times,
                               std::vector<LogEntry>& logged) {
    std::string action = event == v::kEvWindowOpen    ? "open"
                         : event == v::kEvWindowClose ? "close"
                                                      : "toggle";
    std::string heading = (event ? v::event_label(event) : std::string("toggle_panel_window")) +
                          " " + v::window_ident_label(ident);
    std::string done;
    for (WindowView& w : windows_) {
        if (!w.loaded || !w.ident || *w.ident != ident) continue;
        // Opening or closing twice changes nothing more, so times matters only for a toggle: 3
        // toggles flip the window and 4 leave it as it was.
        if (action == "open")
            w.visible = true;
        else if (action == "close")
            w.visible = false;
        else if (times % 2 == 1)  // toggled back and forth, a window ends where it began
            w.visible = !w.visible;
        if (!done.empty()) done += ", ";
        done += (w.visible ? "shows " : "hides ") + w.section +
                (w.title.empty() ? "" : " (" + w.title + ")");
    }
    // An empty text means that no window matched, which is logged too, so that a wrong ident can
    // be seen.
    if (done.empty())
        logged.push_back(add_log(
            {0, gauge.id, "no-window", event, uint32_t(ident),
             gauge.label + ": " + heading + ": no window has ident " + std::to_string(ident)}));
    else
        logged.push_back(add_log({0, gauge.id, "window", event, uint32_t(ident),
                                  gauge.label + ": " + heading + ": " + done}));
}

// Carries out what the module has asked for since its notes were last taken, in the order they
// come. The entries are in the log already; the returned copies let click tell its caller what
// that click did, and set-up ignores them.
std::vector<LogEntry> LivePanel::apply_notes(GaugeView& gauge) {
    std::vector<LogEntry> logged;
    const uint64_t over_budget = gauge.module->services->over_budget();
    for (const ServiceNote& note : gauge.module->services->take_notes()) {
        const auto& a = note.arguments;
        switch (note.slot) {
            case host::ServiceSlot::toggle_panel_window:
                // The ident arrives as an unsigned word and is read as signed, so 0xFFFFFFFF is
                // window ident -1.
                if (!a.empty()) window_command(gauge, 0, int32_t(a[0]), note.times, logged);
                break;
            case host::ServiceSlot::send_event: {
                // Arguments that are absent count as 0, and a value of 0 is left out of the log
                // text.
                const uint32_t event = a.size() > 0 ? a[0] : 0;
                const uint32_t value = a.size() > 1 ? a[1] : 0;
                const v::HostEvent* known = v::find_event(event);
                // For these events the value is a window's ident, so they change windows here
                // instead of being logged as plain events.
                if (known && known->takes_window) {
                    window_command(gauge, event, int32_t(value), note.times, logged);
                    break;
                }
                // A few repeats are logged one by one, as the simulator
                // receives them; a long run as one entry.
                const std::string text = gauge.label + ": " + v::event_label(event) +
                                         (value ? " value " + std::to_string(value) : "");
                // 10 repeats give ten entries with the same text; 11 give one that ends in "× 11".
                if (note.times <= kRepeatsLoggedEach) {
                    for (uint64_t i = 0; i < note.times; ++i)
                        logged.push_back(add_log({0, gauge.id, "event", event, value, text}));
                } else {
                    logged.push_back(add_log({0, gauge.id, "event", event, value,
                                              text + " × " + std::to_string(note.times)}));
                }
                break;
            }
            case host::ServiceSlot::install_mouse_rects:
                if (!a.empty()) read_rects(gauge, a[0]);
                break;
            default:
                break;
        }
    }
    // Logged after the notes that were kept, so the entry about dropped calls follows what did get
    // through.
    if (over_budget)
        logged.push_back(add_log({0, gauge.id, "fault", 0, 0,
                                  gauge.label + ": more than " + std::to_string(kCallBudget) +
                                      " calls to the host at once; the simulator would take "
                                      "minutes over them, so the rest were dropped"}));
    return logged;
}

// fx and fy are fractions of the gauge's face, so a click does not depend on how large the gauge
// is drawn: 0.5 across a face 200 wide is x 100. An unknown id or a stopped gauge is an error, but
// a click that hits nothing is not.
host::Result<std::vector<LogEntry>> LivePanel::click(int id, double fx, double fy) {
    if (id < 0 || size_t(id) >= gauges_.size())
        return host::Error::plain("no gauge " + std::to_string(id));
    GaugeView& g = gauges_[size_t(id)];
    if (!g.running)
        return host::Error::plain(g.label + " is not running" + (g.fault ? ": " + *g.fault : ""));
    const double x = fx * g.bitmap_width, y = fy * g.bitmap_height;
    const RectView* hit = nullptr;
    // The search does not stop at a match, so where rectangles overlap the last in the list wins.
    // Left and top edges belong to a rectangle, right and bottom edges do not: x 10 with width 20
    // covers 10 up to, but not including, 30.
    for (const RectView& r : g.rects) {
        if (r.clickable && x >= r.box.x && y >= r.box.y && x < r.box.x + r.box.width &&
            y < r.box.y + r.box.height)
            hit = &r;
    }
    if (!hit) return std::vector<LogEntry>{};

    // The click goes to the rectangle's own click function, with the kinds of
    // click it listens for; a rectangle without one has the host send its
    // event.
    const uint32_t click_fn = hit->click_fn, flags = hit->click_flags;
    if (click_fn) {
        // A classic gauge has no instance, so its click function gets 0 as the context.
        const uint32_t context = g.instance ? g.instance->click_context_address() : 0;
        const uint32_t arguments[] = {context, flags};
        auto result = host::call_word(click_fn, arguments);
        // A click ended by the call budget did what it sent before; the
        // gauge itself is fine.
        const bool over_budget = g.module->services->over_budget() > 0;
        // Runs before the result is looked at, so what the click did before a fault is still
        // applied and logged. It may also replace g.rects, after which hit no longer points at
        // anything valid; that is why the function and flags were copied out first.
        auto logged = apply_notes(g);
        if (!result && !over_budget) {
            stop(g, result.error());
            return host::Error::plain(g.label + " stopped: " + result.error().text());
        }
        return logged;
    }
    // The event is handed to the module's services as if the module had sent it, so apply_notes
    // treats it like any other, window events included.
    const uint32_t event[] = {hit->event_id, 0};
    g.module->services->serve(host::ServiceSlot::send_event, event);
    return apply_notes(g);
}

// Refusals for a bad id, index or value leave the gauge as it was; only a failure while moving the
// needle stops it. The stored view is replaced after the move succeeds, so it always holds the
// last value that worked.
host::Result<NeedleView> LivePanel::set_needle(int id, int index, double value) {
    if (id < 0 || size_t(id) >= gauges_.size())
        return host::Error::plain("no gauge " + std::to_string(id));
    GaugeView& g = gauges_[size_t(id)];
    if (!g.running) return host::Error::plain(g.label + " is not running");
    auto needles = needles_of(*g.header);
    // The index is checked against both lists, as both are used below.
    if (index < 0 || size_t(index) >= needles.size() || size_t(index) >= g.needles.size())
        return host::Error::plain(g.label + " has no needle " + std::to_string(index));
    // Infinities and NaN are turned away before they can reach the needle's scale or be stored as
    // its value.
    if (!std::isfinite(value)) return host::Error::plain("the value is not a number");
    auto moved = move_needle(*needles[size_t(index)], g.needles[size_t(index)], value);
    if (!moved) {
        stop(g, moved.error());
        return moved.error();
    }
    g.needles[size_t(index)] = *moved;
    g.picture++;
    return *moved;
}

// Takes the window's position in the list, not its ident, and writes nothing to the log.
host::Status LivePanel::show_window(int index, bool visible) {
    if (index < 0 || size_t(index) >= windows_.size())
        return host::Error::plain("no window " + std::to_string(index));
    WindowView& w = windows_[size_t(index)];
    if (!w.loaded) return host::Error::plain(w.section + " is never loaded by the simulator");
    w.visible = visible;
    return {};
}

// Called on the new panel with the one it replaces. Windows are matched by section name and gauges
// by key, label and section, never by index, since an edit of the file can shift every index.
void LivePanel::keep_state_of(const LivePanel& earlier) {
    for (WindowView& w : windows_) {
        if (!w.loaded) continue;
        for (const WindowView& e : earlier.windows_)
            if (e.section == w.section && e.loaded) w.visible = e.visible;
    }
    // The same gauge on the same line of the same window keeps its values.
    for (GaugeView& g : gauges_) {
        if (!g.running) continue;
        for (const GaugeView& e : earlier.gauges_) {
            if (e.line.key != g.line.key || e.label != g.label ||
                earlier.windows_[size_t(e.window)].section != windows_[size_t(g.window)].section)
                continue;
            // Only values that differ are set again, up to the shorter of the two lists. The
            // result can be ignored because a needle that fails has its gauge stopped and logged
            // by set_needle, which then refuses the remaining ones.
            for (size_t i = 0; i < g.needles.size() && i < e.needles.size(); ++i)
                if (e.needles[i].value != g.needles[i].value)
                    (void)set_needle(g.id, int(i), e.needles[i].value);
        }
    }
    // The log goes on: what this panel logged as it started comes after
    // what the earlier one had.
    std::deque<LogEntry> started;
    // Runs last so that faults from setting the needles above are carried over too. add_log
    // numbers the entries anew: if the earlier panel's next number was 41, two entries of this one
    // become 41 and 42.
    started.swap(log_);
    log_ = earlier.log_;
    next_sequence_ = earlier.next_sequence_;
    for (LogEntry& entry : started) add_log(std::move(entry));
}

// These are positions in the window list, not the window numbers used in the file.
std::vector<int> LivePanel::stacking() const {
    return stacking_;
}

// Lists the files the panel depends on. Both places a module may lie in are named even when it was
// not found there, so a module file that is added later is covered as well.
std::vector<std::string> LivePanel::inputs() const {
    std::vector<std::string> files{source_.config};
    for (const WindowView& w : windows_)
        if (w.background) files.push_back(*w.background);
    for (const GaugeView& g : gauges_) {
        const std::string file = g.line.module + ".gau";
        if (g.module) files.push_back(g.module->path);
        files.push_back((fs::path(source_.folder) / file).string());
        if (source_.gauges_folder)
            files.push_back((fs::path(*source_.gauges_folder) / file).string());
    }
    // Gauges of one module repeat its paths, and unique removes only neighbours that are equal, so
    // the list has to be sorted first.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

}  // namespace panelhost::serve
