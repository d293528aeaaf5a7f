/*
 * A change to the shown panel takes work_, acts on the session in run_, and ends in publish(),
 * which builds a fresh Published snapshot and swaps the pointer that published() hands to readers.
 * load() has to succeed first, because the other operations use run_.session without checking it.
 * generation_ tells publish() how much of the previous snapshot still holds: within one generation
 * the report, the editing data and the window pictures are carried over, and only gauges whose
 * version moved are drawn again.
 */
#include "served_panel.h"

#include <filesystem>

#include "core/utf8_path.h"
#include "editing_json.h"
#include "gauge_picture.h"
#include "panel/gauge_state_label.h"
#include "panel_json.h"
#include "report/report_json.h"

namespace panelhost::serve {
namespace {

namespace panel = host::panel;

// "panel.cfg is gone: " when the file the shown panel was read from is no
// longer there, the likeliest reason a folder stops reading as a panel.
std::string gone_or_not(const std::string& config) {
    std::error_code ec;
    const std::filesystem::path path = host::path_of(config);
    // When the check itself fails, nothing shows that the file is gone, so the message gets no
    // prefix.
    if (std::filesystem::exists(path, ec) || ec) return "";
    return host::utf8_of(path.filename()) + " is gone: ";
}

}  // namespace

// A failed read returns before publish(), so published() stays null and loading_ stays true. On
// success loading_ is cleared last, so a thread that sees loading() false finds a snapshot to
// read.
host::Status ServedPanel::load() {
    std::lock_guard work(work_);
    auto run = panel::run_panel(source_.scene, source_.options);
    if (!run) return run.error();
    run_ = std::move(run).value();
    publish();
    loading_ = false;
    return {};
}

// The lock covers only the copy of the pointer. The caller's copy keeps its snapshot alive and
// unchanged however many newer ones follow.
std::shared_ptr<const Published> ServedPanel::published() const {
    std::lock_guard lock(published_mutex_);
    return published_;
}

// The snapshot is built without published_mutex_ held, so readers go on with the old one while
// pictures are drawn. published() takes that mutex itself, and it is not recursive, so the call
// below must stay outside the lock.
void ServedPanel::publish() {
    auto next = std::make_shared<Published>();
    const std::shared_ptr<const Published> previous = published();
    const panel::PanelSession& session = *run_.session;
    const panel::PanelReport& report = run_.report;
    next->generation = generation_;
    next->load_error = load_error_;
    next->report = previous && previous->generation == generation_
                       ? previous->report
                       : report::report_json(report);
    next->state = session_state_json(session, report);
    next->editing = previous && previous->generation == generation_
                        ? previous->editing
                        : editing_json(session, report);
    // The overlay changes with the panel and with a gauge that stops.
    for (const panel::LiveGauge& g : session.gauges())
        next->gauge_states.emplace_back(panel::not_running_label(g.state));
    // gauge_states has to be complete before this comparison. A click that leaves the labels as
    // they were keeps the overlay; one that stops a gauge changes its label and has the overlay
    // laid out anew.
    next->overlay = previous && previous->generation == generation_ &&
                            previous->gauge_states == next->gauge_states
                        ? previous->overlay
                        : overlay_json(session, report);
    for (const panel::LogEntry& e : session.log()) {
        next->log.push_back(log_json(e));
        next->log_sequences.push_back(e.sequence);
    }
    // Pictures are drawn again only where what they show changed.
    const bool same_panel = previous && previous->generation == generation_;
    next->window_pictures.resize(report.windows.size());
    for (size_t i = 0; i < report.windows.size(); ++i) {
        if (same_panel) {
            next->window_pictures[i] = previous->window_pictures[i];
            continue;
        }
        const panel::ReportWindow& w = report.windows[i];
        const panel::LiveWindow* live = w.loaded ? session.window(w.number) : nullptr;
        if (!live || !w.on_screen) continue;
        if (auto png = window_picture(*live, *w.on_screen)) next->window_pictures[i] = *png;
    }
    for (const panel::LiveGauge& g : session.gauges()) {
        next->gauge_versions.push_back(g.version);
        // The vectors are filled in the order of gauges() but read by id, so this relies on each
        // gauge's id being its position there. If gauge 2 was published at version 5 and now
        // stands at 6, it is drawn again, while a gauge still at its old version keeps its
        // picture.
        if (same_panel && previous->gauge_versions[g.id] == g.version) {
            next->gauge_pictures.push_back(previous->gauge_pictures[g.id]);
            continue;
        }
        const panel::ReportGauge& r = report.gauges[g.id];
        auto png = r.on_screen ? gauge_picture(g, *r.on_screen) : host::Result<std::string>(std::string());
        // A gauge that is off the screen or fails to draw still gets an entry, an empty one, so
        // that later pictures stay at their own ids.
        next->gauge_pictures.push_back(png ? *png : std::string());
    }
    next->inputs = session.scene().inputs();
    // previous still owns the old snapshot and is destroyed after this lock is released, so the
    // swap never frees a whole snapshot while readers wait.
    std::lock_guard lock(published_mutex_);
    published_ = std::move(next);
}

void ServedPanel::reload() {
    std::lock_guard work(work_);
    loading_ = true;
    // Cleared however the reload ends, so that a failure in it does not
    // leave the panel refusing every change.
    const std::unique_ptr<std::atomic<bool>, void (*)(std::atomic<bool>*)> loaded(
        &loading_, [](std::atomic<bool>* flag) { *flag = false; });
    auto run = panel::run_panel(source_.scene, source_.options);
    if (run && run->report.windows.empty()) {
        // A file being written, or emptied by an editor before it writes:
        // not a panel to replace the one shown.
        load_error_ = run->report.panel +
                      ": no window sections (an empty file, or one not yet written whole); the "
                      "panel read before stays shown";
    } else if (run) {
        // The state must be copied before the next line, which replaces the old session.
        run->session->keep_state_of(*run_.session);
        run_ = std::move(run).value();
        load_error_.reset();
    } else {
        load_error_ = gone_or_not(run_.report.panel) + run.error().text();
    }
    // Raised after a failed reload too: going from 1 to 2 makes publish() rebuild every document
    // and picture, even when the panel behind them is the one shown before.
    generation_++;
    publish();
}

host::Result<ServedPanel::Clicked> ServedPanel::click(size_t gauge, double fx, double fy) {
    std::lock_guard work(work_);
    panel::PanelSession& session = *run_.session;
    if (gauge >= session.gauges().size()) return host::Error::plain("no gauge " + std::to_string(gauge));
    const panel::LiveGauge& g = session.gauges()[gauge];
    // The session finds a gauge by window number and place in that window, so the panel-wide index
    // is translated here. The outcome is looked at only after publish(), so that whatever a
    // failing click changed or logged still reaches the page.
    auto outcome = session.click(g.window->window->number, g.index_in_window, fx, fy);
    publish();
    if (!outcome) return outcome.error();
    Clicked clicked;
    for (const panel::LogEntry& e : outcome->logged) clicked.logged.push_back(log_json(e));
    return clicked;
}

host::Result<nlohmann::json> ServedPanel::set_needle(size_t gauge, size_t needle, double value) {
    std::lock_guard work(work_);
    auto pose = run_.session->set_needle(gauge, needle, value);
    publish();
    if (!pose) return pose.error();
    return needle_json(*pose);
}

host::Result<nlohmann::json> ServedPanel::set_needle_reading(size_t gauge, size_t needle,
                                                             double reading) {
    std::lock_guard work(work_);
    auto pose = run_.session->set_needle_reading(gauge, needle, reading);
    publish();
    if (!pose) return pose.error();
    return needle_json(*pose);
}

void ServedPanel::reset_windows() {
    std::lock_guard work(work_);
    run_.session->reset_windows();
    publish();
}

// The argument is a position in the report, while the session knows the window by its section's
// number. The two refusals come before the session is touched and publish nothing; a refusal by
// set_open is returned after publishing.
host::Status ServedPanel::show_window(size_t window, bool open) {
    std::lock_guard work(work_);
    const panel::PanelReport& report = run_.report;
    if (window >= report.windows.size())
        return host::Error::plain("no window " + std::to_string(window));
    const panel::ReportWindow& w = report.windows[window];
    if (!w.loaded) return host::Error::plain(w.section + " is never loaded by the simulator");
    host::Status done = run_.session->set_open(w.number, open);
    publish();
    return done;
}

}  // namespace panelhost::serve
