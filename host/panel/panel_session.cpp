/*
 * Turns a loaded panel scene into gauges that run, then serves clicks, needle changes and window
 * commands on them. start drives the build: bind_gauges makes one LiveGauge per line, set_up or
 * read_first_frame fills it, place computes its box and click areas, and find_covered_clicks
 * compares them. Windows hold gauge ids, which are positions in gauges_, so neither list may be
 * reordered or resized after binding. What gauge code sends, at set-up or on a click, goes through
 * apply, which changes windows and writes the log. stop takes a running gauge out of use and
 * records why.
 */
#include "panel/panel_session.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "panel/scene_kinds.h"
#include "records/first_frame.h"
#include "records/module_resources.h"
#include "records/record_layout.h"
#include "render/reading_search.h"
#include "vocabulary/host_events.h"
#include "vocabulary/window_idents.h"

namespace host::panel {
namespace {

namespace v = vocabulary;


// Repeats of one event up to this many get a log entry each.
constexpr uint64_t kRepeatsLoggedEach = 10;
// A long session keeps the most recent entries only.
constexpr size_t kLogLength = 1000;

// Gives "module!gauge", or the module alone when the line names no gauge. keep_state_of also
// compares this text to decide whether two lines name the same gauge, so a change of format
// affects more than messages.
std::string gauge_text(const GaugeEntry& entry) {
    return entry.module.text + (entry.gauge ? "!" + entry.gauge->text : "");
}

// Loads the bitmap of each element in the tree, depth first, and returns the first error.
// skip_first leaves out only the first element at the top level; its children are still checked,
// as the recursion passes false.
Status bitmaps_of(render::GaugeModule& module, const std::vector<ElementRecord>& elements,
                  bool skip_first) {
    for (size_t i = 0; i < elements.size(); ++i) {
        if (!(skip_first && i == 0))
            if (auto bitmap = module.bitmap(elements[i].resource_id); !bitmap) return bitmap.error();
        if (Status s = bitmaps_of(module, elements[i].children, false); !s) return s;
    }
    return {};
}

}  // namespace

// not_run goes along as a flag, so that the drawing code can tell a gauge shown from its records
// from one whose code has run.
render::GaugePose LiveGauge::pose() const {
    return {line->header, face, tooltip, needles, set_up_calls, state == NotRunning::not_run};
}

// The views point at string literals, so they stay valid for the whole program. A value outside
// the enumeration gives an empty view.
std::string_view log_kind_name(LogEntry::Kind kind) {
    switch (kind) {
        case LogEntry::Kind::event:
            return "event";
        case LogEntry::Kind::window:
            return "window";
        case LogEntry::Kind::no_window:
            return "no-window";
        case LogEntry::Kind::fault:
            return "fault";
    }
    return "";
}

Result<std::unique_ptr<PanelSession>> PanelSession::start(std::unique_ptr<PanelScene> scene,
                                                          const SessionOptions& options) {
    // The constructor is private, so make_unique cannot reach it and new is called here.
    std::unique_ptr<PanelSession> session(new PanelSession(std::move(scene)));
    session->bind_gauges();
    // The simulator sets the gauges up in the order of the panel's lines; a
    // set-up may close a window before the flight starts.
    for (LiveGauge& g : session->gauges_) {
        // Lines bound as xml or not found also reach set_up, which returns at once for a gauge
        // that is not running.
        if (g.state == NotRunning::not_run)
            session->read_first_frame(g);
        else
            session->set_up(g, options);
    }
    // Taken after all the set-ups, since apply may have opened or closed windows in them.
    // reset_windows goes back to this state, not to what visible= says.
    for (LiveWindow& w : session->windows_) w.open_at_start = w.open;
    // Placing needs the face size, mouse rectangles and tooltip that set-up leaves behind, and the
    // search for covered clicks needs the boxes of a whole window, so these two steps keep this
    // order.
    for (LiveGauge& g : session->gauges_) session->place(g);
    session->find_covered_clicks();
    sort_findings(session->findings_);
    return session;
}

// Looks up the section number, not the position in windows_. Null means that the panel has no such
// window loaded, and callers must check for it.
const LiveWindow* PanelSession::window(int number) const {
    for (const LiveWindow& w : windows_)
        if (w.scene->window->number == number) return &w;
    return nullptr;
}

void PanelSession::bind_gauges() {
    for (const SceneWindow& scene_window : scene_->windows()) {
        LiveWindow w;
        w.scene = &scene_window;
        const PanelWindow& section = *scene_window.window;
        // A window without ident= answers to the main panel's ident. An ident name with no known
        // number leaves this value in place but clears ident_known, so has_ident matches no
        // command.
        w.ident = v::kMainPanel;
        if (section.ident) {
            w.ident_known = section.ident->number.has_value();
            if (section.ident->number) w.ident = *section.ident->number;
        }
        // A window without visible= starts open; only an explicit 0 hides it.
        w.open = !section.visible || section.visible->value != 0;
        for (size_t i = 0; i < scene_window.gauges.size(); ++i) {
            LiveGauge g;
            // The id is the position the gauge is about to take in gauges_, so it must be read
            // before the push_back below.
            g.id = gauges_.size();
            g.window = &scene_window;
            g.line = &scene_window.gauges[i];
            g.index_in_window = i;
            const ModuleSearch* search = g.line->search;
            // The first test that holds gives the reason, so the order matters. A line that passes
            // the module and header tests is either not_run or running, which is why set_up and
            // read_first_frame can use both pointers without checking. A found file that holds no
            // code counts as a missing gauge only if its gauges could be read; otherwise the later
            // tests decide.
            const bool xml_module = search && search->found && !holds_code(search->found->kind);
            if (g.line->xml_gauge)
                g.state = NotRunning::xml;
            else if (xml_module && !search->gauges_unreadable)
                g.state = NotRunning::gauge_not_found;
            else if (!g.line->module)
                g.state = NotRunning::module_not_found;
            else if (!g.line->header)
                g.state = NotRunning::gauge_not_found;
            else if (!g.line->module->runnable())
                g.state = NotRunning::not_run;
            w.gauges.push_back(g.id);
            gauges_.push_back(std::move(g));
        }
        windows_.push_back(std::move(w));
    }
}

// Dropping the driver is what keeps the gauge's code from running again. Face, needles and areas
// keep their last values, and the raised version tells readers that the gauge has changed. An
// empty `during` means that set-up failed; otherwise it completes the sentence, as in "gauge02 (X)
// fails when clicked: ...".
void PanelSession::stop(LiveGauge& g, const Error& error, std::string_view during) {
    g.state = NotRunning::stopped;
    g.failure = error;
    g.version++;
    g.driver_.reset();
    const GaugeEntry& e = *g.line->entry;
    // The leading 0 is only a filler for the sequence number, which add_log assigns.
    add_log({0, int(g.id), LogEntry::Kind::fault, 0, 0, 1,
             gauge_text(e) + " stopped: " + error.text()});
    // A set-up that fails leaves nothing to draw; later, the gauge fails at
    // what it was asked to do, said without the module's file, which the
    // line names.
    const std::string what = during.empty()
                                 ? gauge_text(e) + " could not be drawn: " + error.text()
                                 : e.key.text + " (" + g.line->header->gauge_name + ") fails " +
                                       std::string(during) + ": " + error.message;
    // start sorts the findings once, at its end. One added by a later click or needle change stays
    // at the end of the list.
    findings_.push_back(scene_->config().finding_at(e.key.at, Severity::error,
                                                    std::string(kinds::kGaugeFailed), what));
}

// This is a note and not a failure: the gauge keeps running, with an empty list of rectangles.
void PanelSession::note_without_mouse_rects(const LiveGauge& g) {
    const GaugeEntry& e = *g.line->entry;
    findings_.push_back(scene_->config().finding_at(
        e.key.at, Severity::note, std::string(kinds::kGaugeWithoutMouseRects),
        e.key.text + " (" + gauge_text(e) +
            ") has no mouse rectangles (its mouse_rects is null): it shows no tooltip and "
            "takes no click"));
}

void PanelSession::set_up(LiveGauge& g, const SessionOptions& options) {
    if (!g.running()) return;
    render::GaugeModule& module = *g.line->module;
    const GaugeHeaderRecord& header = *g.line->header;
    const GaugeEntry& entry = *g.line->entry;
    // Stays empty when the line has no parameter string, so the driver can tell that apart from a
    // string that is present but empty.
    std::optional<std::string> parameters;
    if (entry.parameters) parameters = entry.parameters->text;
    auto driver = GaugeDriver::create(module.image(), header, parameters);
    if (!driver) return stop(g, driver.error(), "");
    if (Status face = driver->require_face(); !face) return stop(g, face.error(), "");
    // The driver is stored before its set-up runs, so that from here on stop has it to drop.
    g.driver_.emplace(std::move(driver).value());
    GaugePhase done = g.driver_->set_up(module.host());
    // The calls are kept before the failure test, so a failed set-up still shows what it sent.
    // They reach apply only after a success, so a failed set-up moves no window.
    g.set_up_calls = std::move(done.calls);
    if (done.failure) return stop(g, *done.failure, "");
    apply(g, g.set_up_calls);
    // Face, tooltip and rectangles are read after set-up because the gauge's code may change them
    // while it runs.
    g.face = *g.driver_->face();
    g.tooltip = g.driver_->tooltip();
    if (g.driver_->mouse_rects())
        g.rects = *g.driver_->mouse_rects();
    else
        note_without_mouse_rects(g);
    auto bitmap = module.bitmap(g.face);
    if (!bitmap) return stop(g, bitmap.error(), "");
    // This size is the unit for hit-testing: place and click both work in the face's own pixels.
    g.own = {(*bitmap)->width(), (*bitmap)->height()};
    // Every other element's bitmap too, so that a gauge that cannot be
    // drawn is known now, not when a picture is asked for.
    if (Status s = bitmaps_of(module, header.elements, true); !s) return stop(g, s.error(), "");

    // Poses and ranges are pushed in pairs, so one index serves both lists. A needle whose token
    // has no value in the options starts at 0.
    for (const ElementRecord* needle : render::gauge_needles(header)) {
        auto pose = render::pose_needle(*g.driver_, *needle,
                                        options.values.count(needle->source.token)
                                            ? options.values.at(needle->source.token)
                                            : 0.0);
        if (!pose) return stop(g, pose.error(), "");
        auto range = render::needle_range(*g.driver_, *needle);
        if (!range) return stop(g, range.error(), "");
        g.needles.push_back(*pose);
        g.needle_ranges.push_back(std::move(range).value());
    }
}

// What the simulator's first frame of a gauge starts from, read from its
// records: its first element's bitmap and, in layout 800, its mouse
// rectangles.
void PanelSession::read_first_frame(LiveGauge& g) {
    render::GaugeModule& module = *g.line->module;
    // The host:: is needed: inside the class the plain name finds this method and hides the free
    // function.
    const FirstFrame frame = host::read_first_frame(module.image(), *g.line->header);
    g.face = frame.bitmap_id;
    if (frame.mouse_rects) g.rects = *frame.mouse_rects;
    if (!frame.bitmap) return;
    auto bitmap = module.bitmap(g.face);
    // A bitmap that cannot be loaded is no finding here. The size stays zero, and drawn() then
    // reports the gauge as not drawn.
    if (bitmap) g.own = {(*bitmap)->width(), (*bitmap)->height()};
}

// Sets the gauge's box in the window's picture and its click areas. It relies on `own`, which is
// zero for a gauge whose face was never loaded.
void PanelSession::place(LiveGauge& g) {
    const GaugeEntry& e = *g.line->entry;
    const WindowGeometry& geometry = g.window->geometry;
    // A side that the line leaves out stays empty instead of becoming 0, so gauge_rect can tell
    // the two apart.
    std::optional<double> w, h;
    if (e.width) w = e.width->value;
    if (e.height) h = e.height->value;
    if (geometry.pixels.width <= 0) {
        // A window that is not drawn has no boxes; its gauges' clicks are
        // still what their own areas make them.
        if (g.own.width > 0 && g.own.height > 0)
            g.areas = mouse_areas(g.rects, g.own, {}, g.tooltip);
        return;
    }
    if (g.own.width > 0 && g.own.height > 0) {
        g.box = gauge_rect(geometry, g.own, e.x.value, e.y.value, w, h);
        g.areas = mouse_areas(g.rects, g.own, g.box, g.tooltip);
    } else {
        // Without its own size the gauge's box is as its line gives it.
        const StandInSize side = stand_in_size(w, h);
        // The 1 by 1 size only satisfies gauge_rect, since both sides are passed in explicitly. No
        // areas are made in this branch.
        g.box = gauge_rect(geometry, {1, 1}, e.x.value, e.y.value, side.width, side.height);
    }
}

void PanelSession::find_covered_clicks() {
    const PanelConfig& config = scene_->config();
    for (const LiveWindow& w : windows_) {
        // Both lists run parallel to w.gauges. A gauge that is not running still adds an empty
        // entry, because leaving it out would shift the positions that covered_clicks returns.
        std::vector<std::vector<MouseArea>> areas;
        std::vector<std::optional<Rect>> boxes;
        for (size_t id : w.gauges) {
            const LiveGauge& g = gauges_[id];
            areas.push_back(g.running() ? g.areas : std::vector<MouseArea>{});
            boxes.push_back(g.running() ? std::optional<Rect>(g.box) : std::nullopt);
        }
        // Each list of flags gets the length of its gauge's areas before any flag is set, so the
        // index c.area below is in range.
        for (size_t id : w.gauges) gauges_[id].area_covered.assign(gauges_[id].areas.size(), false);
        for (const CoveredClick& c : covered_clicks(areas, boxes)) {
            // c.gauge and c.covered_by are positions within the window, not ids. If the window
            // holds ids 4, 5 and 6, position 0 means gauges_[4].
            gauges_[w.gauges[c.gauge]].area_covered[c.area] = true;
            const GaugeEntry& e = *gauges_[w.gauges[c.gauge]].line->entry;
            const GaugeEntry& over = *gauges_[w.gauges[c.covered_by]].line->entry;
            findings_.push_back(config.finding_at(
                e.key.at, Severity::warning, std::string(kinds::kClickCovered),
                "the click area of " + e.key.text + " (" + gauge_text(e) + ") is " +
                    number_text(std::round(c.share * 100)) + "% covered by " + over.key.text +
                    " (" + gauge_text(over) + ", line " + std::to_string(over.key.at.line) +
                    "), drawn later on top of it"));
        }
    }
}

// Numbers the entry and drops the oldest ones beyond the limit. Numbers are not reused after a
// drop: in a fresh session the 1001st entry pushes out number 1, and the log then begins at 2. The
// reference stays good only until that entry is itself dropped, so callers copy it.
LogEntry& PanelSession::add_log(LogEntry entry) {
    entry.sequence = next_sequence_++;
    log_.push_back(std::move(entry));
    while (log_.size() > kLogLength) log_.pop_front();
    return log_.back();
}

// Carries out one window command on each window with its ident and logs one entry, however many
// windows it reached. An event of 0 means that the call came through the toggle service and not as
// an event. The entry's value field holds the ident.
void PanelSession::apply_window(LiveGauge& g, const WindowEffect& effect, uint64_t times,
                                uint32_t event, std::vector<LogEntry>& logged) {
    const std::string heading =
        (event ? v::event_label(event) : std::string("toggle_panel_window")) + " " +
        v::window_ident_label(effect.ident);
    std::string done;
    for (LiveWindow& w : windows_) {
        if (!w.has_ident(effect.ident)) continue;
        if (effect.action == WindowAction::open)
            w.open = true;
        else if (effect.action == WindowAction::close)
            w.open = false;
        else if (times % 2 == 1)  // toggled back and forth, a window ends where it began
            w.open = !w.open;
        // The text gives the state the window ends in, not the action. Toggling an open window
        // twice leaves it open, and the log says "shows".
        const PanelWindow& section = *w.scene->window;
        if (!done.empty()) done += ", ";
        done += (w.open ? "shows " : "hides ") + w.scene->name +
                (section.title ? " (" + section.title->text + ")" : "");
    }
    const std::string label = gauge_text(*g.line->entry);
    // Each window reached adds to `done`, so an empty text means that no window has the ident.
    if (done.empty())
        logged.push_back(add_log({0, int(g.id), LogEntry::Kind::no_window, event,
                                  uint32_t(effect.ident), times,
                                  label + ": " + heading + ": no window has ident " +
                                      std::to_string(effect.ident)}));
    else
        logged.push_back(add_log({0, int(g.id), LogEntry::Kind::window, event,
                                  uint32_t(effect.ident), times, label + ": " + heading + ": " + done}));
}

// Works through the calls in the order they were made, so a later command sees the windows as the
// earlier ones left them. It returns copies of the new entries for the outcome of a click, while
// the log keeps its own.
std::vector<LogEntry> PanelSession::apply(LiveGauge& g, const std::vector<HostCall>& calls) {
    std::vector<LogEntry> logged;
    for (const HostCall& call : calls) {
        const std::vector<uint32_t>& a = call.arguments;
        if (auto effect = window_effect(call)) {
            const uint32_t event = call.slot == ServiceSlot::send_event ? a[0] : 0;
            apply_window(g, *effect, call.times, event, logged);
            // A call that acts on windows has its entry already; going on would log the same event
            // a second time.
            continue;
        }
        // Other services neither change the panel nor get an entry.
        if (call.slot != ServiceSlot::send_event) continue;
        // An argument that was not passed reads as 0, and a value of 0 is left out of the text.
        const uint32_t event = a.size() > 0 ? a[0] : 0;
        const uint32_t value = a.size() > 1 ? a[1] : 0;
        // A few repeats are logged one by one, as the simulator receives
        // them; a long run as one entry.
        const std::string text = gauge_text(*g.line->entry) + ": " + v::event_label(event) +
                                 (value ? " value " + std::to_string(value) : "");
        // Ten repeats give ten entries with times 1; eleven give a single entry with times 11 and
        // "× 11" in its text.
        if (call.times <= kRepeatsLoggedEach) {
            for (uint64_t i = 0; i < call.times; ++i)
                logged.push_back(add_log({0, int(g.id), LogEntry::Kind::event, event, value, 1, text}));
        } else {
            logged.push_back(add_log({0, int(g.id), LogEntry::Kind::event, event, value,
                                      call.times, text + " × " + std::to_string(call.times)}));
        }
    }
    return logged;
}

// Errors are for a click that cannot be run or whose code fails. A click that hits no area is a
// success with a null area, and no gauge code runs for it.
Result<ClickOutcome> PanelSession::click(int number, size_t index, double fx, double fy) {
    const LiveWindow* w = window(number);
    if (!w) return Error::plain("the panel loads no Window" + std::to_string(number));
    if (index >= w->gauges.size())
        return Error::plain(w->scene->name + " has no gauge line " + std::to_string(index));
    LiveGauge& g = gauges_[w->gauges[index]];
    if (g.state == NotRunning::not_run)
        return Error::plain(g.line->label + " (" + g.line->header->gauge_name +
                            ") is read without running its module's code: its clicks are not run");
    if (!g.running())
        return Error::plain(g.line->label + " is not running" +
                            (g.failure ? ": " + g.failure->text() : std::string()));
    ClickOutcome outcome;
    // The fractions are scaled to the face's own pixels, so the size at which the gauge is drawn
    // does not matter: 0.25 across a face 200 pixels wide is 50.
    outcome.area = click_area_at(g.areas, fx * g.own.width, fy * g.own.height);
    if (!outcome.area) return outcome;

    render::GaugeModule& module = *g.line->module;
    // The module is part of the key because the same function address in another module is another
    // function.
    const auto function = std::make_pair(&module, outcome.area->click_fn);
    if (outcome.area->click_fn) {
        // This gauge's own code has not failed yet, but it shares a function that hung for another
        // one. It is stopped without running that function, so the time limit is not spent again.
        if (auto hung = hung_.find(function); hung != hung_.end()) {
            const Error error =
                Error::plain(g.line->header->gauge_name + ": its click function is " +
                             hung->second + ", which did not return; it is not run again");
            stop(g, error, "when clicked");
            return error;
        }
    }
    if (!g.driver_) return Error::plain(g.line->label + " is not running");
    // The area stores the index of the rectangle it was made from, so g.rects must keep the order
    // it had in place.
    auto clicked = g.driver_->click(module.host(), g.rects.at(outcome.area->rect));
    // An error here returns without stopping the gauge. A failure of the gauge's code comes
    // instead in clicked->failure, together with the calls made before it.
    if (!clicked) return clicked.error();
    outcome.sent_by_host = clicked->sent_by_host;
    outcome.over_budget = std::move(clicked->over_budget);
    const std::vector<HostCall>& calls = clicked->calls;
    if (clicked->failure) {
        const Error& error = *clicked->failure;
        // Only a time-out bars the function for other gauges. After another kind of failure this
        // gauge stops, but one that shares the function may still run it.
        if (error.stop && error.stop->kind == CallStop::Kind::timed_out)
            hung_.emplace(function,
                          "the one of " + g.line->label + " (" + g.line->header->gauge_name + ")");
        outcome.effects = effects_of(calls);
        // Calls made before the failure still take effect, and they are logged ahead of the entry
        // that stop adds.
        outcome.logged = apply(g, calls);
        stop(g, error, "when clicked");
        return error;
    }
    outcome.effects = effects_of(calls);
    outcome.logged = apply(g, calls);
    // Running over the budget is not a failure: the calls count, the gauge keeps running, and an
    // extra fault entry follows them in the log.
    if (outcome.over_budget)
        outcome.logged.push_back(add_log({0, int(g.id), LogEntry::Kind::fault, 0, 0, 1,
                                          gauge_text(*g.line->entry) + ": " +
                                              *outcome.over_budget}));
    return outcome;
}

Result<ClickOutcome> PanelSession::click_first_area(int number, size_t index) {
    const LiveWindow* w = window(number);
    // click makes the same checks and words the error, so a bad window or index is handed to it.
    if (!w || index >= w->gauges.size()) return click(number, index, 0, 0);
    const LiveGauge& g = gauges_[w->gauges[index]];
    for (const MouseArea& a : g.areas) {
        if (!a.clickable || g.own.width <= 0 || g.own.height <= 0) continue;
        // Turns the middle of the area into the fractions click expects. An area at x 20 with
        // width 40 on a face 200 wide gives (20 + 20) / 200 = 0.2, which click scales back to 40.
        return click(number, index, (a.own.x + a.own.width / 2.0) / g.own.width,
                     (a.own.y + a.own.height / 2.0) / g.own.height);
    }
    return ClickOutcome{};
}

// Runs the needle's code at the value and keeps the new pose only if that succeeds. A failure
// stops the gauge and leaves the old pose in place.
Result<render::NeedlePose> PanelSession::set_needle(size_t id, size_t needle, double value) {
    if (id >= gauges_.size()) return Error::plain("no gauge " + std::to_string(id));
    LiveGauge& g = gauges_[id];
    if (!g.running())
        return Error::plain(g.line->label + " is not running" +
                            (g.failure ? ": " + g.failure->text() : std::string()));
    if (needle >= g.needles.size() || !g.driver_)
        return Error::plain(g.line->label + " has no needle " + std::to_string(needle));
    // Refuses infinities as well as NaN, before the value reaches the gauge's code.
    if (!std::isfinite(value)) return Error::plain("the value is not a number");
    auto pose = render::pose_needle(*g.driver_, *g.needles[needle].needle, value);
    if (!pose) {
        const Error error = pose.error();
        stop(g, error, "reading its needle");
        return error;
    }
    g.needles[needle] = *pose;
    g.version++;
    return *pose;
}

Result<render::NeedlePose> PanelSession::set_needle_reading(size_t id, size_t needle,
                                                            double reading) {
    if (id < gauges_.size() && needle < gauges_[id].needles.size() && gauges_[id].driver_) {
        LiveGauge& g = gauges_[id];
        // The search only finds the simulator value; set_needle then runs the code once more at
        // that value and stores the pose.
        auto value = render::value_for_reading(*g.driver_, *g.needles[needle].needle, reading);
        if (!value) {
            // Code that failed while searched is stopped, as when it is set.
            if (value.error().stop) stop(g, value.error(), "reading its needle");
            // An error without a stop, such as a reading the needle never shows, leaves the gauge
            // running and its pose unchanged.
            return value.error().within("", g.line->label);
        }
        return set_needle(id, needle, *value);
    }
    // One of the tests above failed, and set_needle repeats them before it runs anything, so the 0
    // is never applied.
    return set_needle(id, needle, 0);  // which says why the needle cannot be set
}

// Changes the windows only: needle values stay as set, and nothing is logged.
void PanelSession::reset_windows() {
    for (LiveWindow& w : windows_) w.open = w.open_at_start;
}

// A direct change from outside the gauges: it adds no log entry and leaves open_at_start alone.
Status PanelSession::set_open(int number, bool open) {
    for (LiveWindow& w : windows_) {
        if (w.scene->window->number != number) continue;
        w.open = open;
        return {};
    }
    return Error::plain("the panel loads no Window" + std::to_string(number));
}

PanelSession::Saved PanelSession::save() const {
    Saved saved;
    for (const LiveWindow& w : windows_) saved.open.push_back(w.open);
    saved.log = log_;
    saved.next_sequence = next_sequence_;
    // A module read without running it is never written, and cannot be.
    for (const render::GaugeModule* module : scene_->modules())
        if (module->runnable()) saved.images.emplace_back(module->image());
    // A gauge without a driver saves an empty entry, so that positions still match gauges_ when
    // restore reads them.
    for (const LiveGauge& g : gauges_)
        saved.instances.push_back(g.driver_ ? g.driver_->own_bytes() : std::vector<uint8_t>{});
    return saved;
}

// Expects a Saved made by this same session, since everything is matched by position. Drivers are
// created only during start, so a gauge that has one now had one when it was saved, and its entry
// holds real bytes.
void PanelSession::restore(Saved saved) {
    for (size_t i = 0; i < windows_.size(); ++i) windows_[i].open = saved.open[i];
    log_ = std::move(saved.log);
    next_sequence_ = saved.next_sequence;
    for (const explain::ModuleSnapshot& image : saved.images) image.restore();
    for (size_t i = 0; i < gauges_.size(); ++i)
        if (gauges_[i].driver_) gauges_[i].driver_->put_own_bytes(saved.instances[i]);
}

// Call this on a session that start has finished. A window whose section name the earlier session
// did not have keeps its own starting state.
void PanelSession::keep_state_of(const PanelSession& earlier) {
    for (LiveWindow& w : windows_)
        for (const LiveWindow& e : earlier.windows_)
            if (e.scene->name == w.scene->name) w.open = e.open;
    // The same gauge on the same line of the same window keeps its values.
    for (LiveGauge& g : gauges_) {
        if (!g.running()) continue;
        for (const LiveGauge& e : earlier.gauges_) {
            // Label, window name and gauge text must all match. If the line now names another
            // gauge, its needles keep their fresh values.
            if (e.line->label != g.line->label || e.window->name != g.window->name ||
                gauge_text(*e.line->entry) != gauge_text(*g.line->entry))
                continue;
            // Needles are paired by position, up to the shorter list. Equal values are skipped,
            // which saves running the gauge's code. The result can be ignored because set_needle
            // itself stops and records a gauge that fails.
            for (size_t i = 0; i < g.needles.size() && i < e.needles.size(); ++i)
                if (e.needles[i].value != g.needles[i].value)
                    (void)set_needle(g.id, i, e.needles[i].value);
        }
    }
    // The log goes on: what this session logged as it started comes after
    // what the earlier one had.
    std::deque<LogEntry> started;
    // The new entries are set aside and added again, so that add_log renumbers them and applies
    // the length limit. If the earlier session would have used 41 next, two entries logged here
    // become 41 and 42.
    started.swap(log_);
    log_ = earlier.log_;
    next_sequence_ = earlier.next_sequence_;
    for (LogEntry& entry : started) add_log(std::move(entry));
}

}  // namespace host::panel
