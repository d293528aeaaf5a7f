/*
 * Finds out what each button does by having the session click it, then judges the panel's windows
 * by the results. window_graph first gathers the effects of all buttons, along with counts of the
 * gauges not run and of the buttons with unknown areas. Only then does it look for idents that no
 * window has, hidden windows that no button opens and buttons that hide their own window, since
 * these checks ask about the buttons as a whole. The two counts decide how firmly such a claim is
 * worded. describe puts one button's effects into a sentence.
 */
#include "panel/window_graph.h"

#include <algorithm>
#include <map>

#include "panel/scene_kinds.h"
#include "records/unread_parts.h"
#include "vocabulary/host_events.h"
#include "vocabulary/window_idents.h"

namespace host::panel {
namespace {

namespace v = vocabulary;

// The labels come in rising order of ident, since the map is sorted; an empty map gives an empty
// string.
std::string ident_list(const std::map<int32_t, const LiveWindow*>& by_ident) {
    std::string list;
    for (const auto& [ident, window] : by_ident)
        list += (list.empty() ? "" : ", ") + v::window_ident_label(ident);
    return list;
}

// A button: a layout-800 gauge that runs.
bool is_button(const LiveGauge& g) {
    return g.running() && g.line->header->is_layout_800();
}

// "Window01 (10001)": the window's section and its ident as written.
std::string window_name(const LiveWindow& w) {
    const PanelWindow& section = *w.scene->window;
    return w.scene->name + " (" +
           (section.ident ? section.ident->label() : v::window_ident_label(w.ident)) + ")";
}

// "from the simulator's view menu or with Shift+2": the ways the simulator
// shows any window, whatever its buttons do.
std::string other_ways_to_show(const PanelWindow& section) {
    return "from the simulator's view menu" +
           (section.shift_key ? " or with Shift+" + std::to_string(*section.shift_key) : "");
}

// Why a claim about what no button does may not hold: "2 gauge lines were
// not run"; empty when every click is known.
std::string clicks_not_known(const WindowGraph& graph) {
    // With one gauge not run and two buttons with unknown areas this gives "1 gauge line was not
    // run, 2 buttons have a mouse rectangle of a kind this host does not know".
    std::string unknown;
    if (graph.not_run > 0)
        unknown = std::to_string(graph.not_run) + " gauge line" +
                  (graph.not_run == 1 ? " was" : "s were") + " not run";
    if (graph.unknown_areas > 0)
        unknown += (unknown.empty() ? "" : ", ") + std::to_string(graph.unknown_areas) + " button" +
                   (graph.unknown_areas == 1 ? " has" : "s have") +
                   " a mouse rectangle of a kind this host does not know";
    return unknown;
}

// Whether the window is open after the click's effects, in their order,
// when it was open before.
bool open_after(const LiveWindow& w, const std::vector<WindowEffect>& click) {
    // Only effects on this window's idents count, and their order matters: close then toggle
    // leaves it open, toggle then close leaves it closed, and two toggles leave it as it was.
    bool open = true;
    for (const WindowEffect& e : click) {
        if (!w.has_ident(e.ident)) continue;
        open = e.action == WindowAction::open    ? true
               : e.action == WindowAction::close ? false
                                                 : !open;
    }
    return open;
}

// A button that hides the window it sits on: once hidden, it cannot be
// clicked again, so only a button on another window brings the window
// back, or the simulator's own ways of showing windows.
void find_buttons_hiding_their_window(const PanelConfig& config, WindowGraph& graph) {
    // Runs after window_graph has gathered all buttons and counts; called earlier, it would miss
    // buttons that show the window again.
    for (const ButtonEffects& b : graph.buttons) {
        const LiveWindow& w = *b.window;
        // The question is only asked of a window open at start, which is the state open_after
        // begins from.
        if (!w.open_at_start || open_after(w, b.click)) continue;
        const bool shown_again =
            std::any_of(graph.buttons.begin(), graph.buttons.end(), [&](const ButtonEffects& o) {
                // Buttons on the same window do not count, as they vanish with it. A toggle counts
                // as showing, because the window is hidden by then.
                return o.window != &w &&
                       std::any_of(o.click.begin(), o.click.end(), [&](const WindowEffect& e) {
                           return w.has_ident(e.ident) && e.action != WindowAction::close;
                       });
            });
        if (shown_again) continue;
        const GaugeEntry& e = *b.gauge->line->entry;
        // The finding points at the parameter string when the line has one, else at the line's
        // key.
        const SourcePos at = e.parameters ? e.parameters->at : e.key.at;
        const std::string unknown = clicks_not_known(graph);
        const std::string what =
            e.key.text + " (" + b.gauge->line->header->gauge_name + ") hides " + window_name(w) +
            ", the window it sits on, when clicked, and no button on another window " +
            (unknown.empty() ? "" : "that could be run ") +
            "shows it again: it can still be shown " + other_ways_to_show(*w.scene->window) +
            (unknown.empty() ? "" : " (" + unknown + ")");
        // While some clicks are not known, the claim is only a note, and its text names what is
        // not known.
        graph.findings.push_back(
            config.finding_at(at, unknown.empty() ? Severity::warning : Severity::note,
                              std::string(kinds::kButtonHidesItsWindow), what));
    }
}

}  // namespace

WindowGraph window_graph(PanelSession& session) {
    WindowGraph graph;
    const PanelConfig& config = session.scene().config();
    std::map<int32_t, const LiveWindow*> by_ident;
    // emplace keeps the first window when two share an ident. Windows whose ident is not known
    // stay out, so they neither satisfy the ident check nor appear in its list.
    for (const LiveWindow& w : session.windows())
        if (w.ident_known) by_ident.emplace(w.ident, &w);

    for (const LiveWindow& w : session.windows()) {
        for (size_t i = 0; i < w.gauges.size(); ++i) {
            // Two indexes are in play: i is the gauge's place within its window, which the click
            // below takes together with the window's number, and w.gauges[i] is its place in the
            // whole session.
            const LiveGauge& g = session.gauges()[w.gauges[i]];
            // Counted before the button test, which is false for a gauge that does not run and
            // would skip it.
            if (!g.running()) ++graph.not_run;
            if (!is_button(g)) continue;
            // The values are matched to the fields of ButtonEffects by position, so a change to
            // the order of its fields must be made here too.
            ButtonEffects effects{
                &w, &g, {}, false, false, {}, {}, {}, unknown_rect_entry(g.rects)};
            if (effects.unknown_area) ++graph.unknown_areas;
            // Of the calls made during set-up only closings are kept; openings and toggles are
            // passed over.
            for (const WindowEffect& e : effects_of(g.set_up_calls).windows)
                if (e.action == WindowAction::close) effects.closes_at_start.push_back(e.ident);
            effects.clickable = std::any_of(g.areas.begin(), g.areas.end(),
                                            [](const MouseArea& a) { return a.clickable; });
            const int number = w.scene->window->number;
            auto clicked = session.without_keeping(
                [&](PanelSession& s) { return s.click_first_area(number, i); });
            if (clicked) {
                effects.sent_by_host = clicked->sent_by_host;
                effects.click = clicked->effects.windows;
                for (const SentEvent& e : clicked->effects.events)
                    effects.other_events.push_back(e.event);
            } else {
                // The session has stopped the gauge and says so among its
                // findings.
                effects.failure = clicked.error().message;
            }
            for (int32_t ident : effects.closes_at_start) graph.closed_at_start.insert(ident);
            // A button whose click failed is added too, with no click effects but with its
            // failure, so describe can tell of it.
            graph.buttons.push_back(std::move(effects));
        }
    }

    // Idents that no window of the panel has.
    for (const ButtonEffects& b : graph.buttons) {
        auto report = [&](int32_t ident, std::string what) {
            // Negative idents are passed over without a finding.
            if (ident < 0 || by_ident.count(ident)) return;
            const GaugeEntry& e = *b.gauge->line->entry;
            const SourcePos at = e.parameters ? e.parameters->at : e.key.at;
            graph.findings.push_back(config.finding_at(
                at, Severity::warning, std::string(kinds::kIdentWithoutWindow),
                e.key.text + " (" + b.gauge->line->header->gauge_name + ") " + what + " window " +
                    v::window_ident_label(ident) + ", which no window of this panel has (" +
                    ident_list(by_ident) + ")"));
        };
        for (int32_t ident : b.closes_at_start) report(ident, "closes at start");
        for (const WindowEffect& e : b.click)
            report(e.ident, "on a click " + std::string(action_name(e.action)));
    }

    // Windows hidden at start, and whether any button shows them.
    for (const LiveWindow& w : session.windows()) {
        if (w.open_at_start) continue;
        const PanelWindow& section = *w.scene->window;
        // This set holds window numbers, whereas closed_at_start holds idents; the two cannot be
        // compared directly.
        graph.hidden_at_start.insert(section.number);
        const bool opened =
            std::any_of(graph.buttons.begin(), graph.buttons.end(), [&](const ButtonEffects& b) {
                return std::any_of(b.click.begin(), b.click.end(), [&](const WindowEffect& e) {
                    // The window starts hidden, so a toggle opens it just as an open does.
                    return w.has_ident(e.ident) && e.action != WindowAction::close;
                });
            });
        if (opened) continue;
        const std::string keys = section.shift_key
                                     ? "; only Shift+" + std::to_string(*section.shift_key) +
                                           " or the view menu shows it"
                                     : "";
        const std::string name = window_name(w);
        if (const std::string unknown = clicks_not_known(graph); !unknown.empty()) {
            // Without every click known, the tool cannot know that none opens it.
            graph.findings.push_back(config.finding_at(
                section.section.at, Severity::note, std::string(kinds::kWindowNeverOpened),
                name + " is hidden at start and no button " +
                    (graph.unknown_areas > 0 ? "whose click is known" : "that could be run") +
                    " opens it; " + unknown + keys));
            continue;
        }
        graph.findings.push_back(config.finding_at(
            section.section.at, Severity::warning, std::string(kinds::kWindowNeverOpened),
            name + " is hidden at start and no button opens it" + keys));
    }
    find_buttons_hiding_their_window(config, graph);
    // Sorted last, since the passes above add their findings pass by pass.
    sort_findings(graph.findings);
    return graph;
}

// Builds the sentence from left to right: closings at start, then the click's window effects, then
// the events it sends. A failed click ends it early, but what was closed at start is still told.
std::string describe(const ButtonEffects& b, const PanelSession& session) {
    std::string text;
    for (int32_t ident : b.closes_at_start)
        text += "closes " + v::window_ident_label(ident) + " at start; ";
    if (b.failure) return text + "a click fails: " + *b.failure;
    const bool does_something = !b.click.empty() || !b.other_events.empty();
    // An unknown area does not hide what the known ones do: if the click had effects, they follow
    // after "a click on the areas it knows".
    if (b.unknown_area) {
        text += "what a click does is not known: " + *b.unknown_area;
        if (!does_something) return text;
        text += "; a click on the areas it knows ";
    } else if (!does_something) {
        return text + "a click does nothing";
    } else {
        text += "a click ";
    }
    std::string clicks;
    for (const WindowEffect& e : b.click) {
        clicks += (clicks.empty() ? "" : ", ") + std::string(action_name(e.action)) + " " +
                  v::window_ident_label(e.ident);
        std::string reached;
        int count = 0;
        // count serves both as the separator test and as the number of windows reached. Section
        // names are added only when one ident reaches more than one window, where the label alone
        // would not tell which.
        for (const LiveWindow& w : session.windows())
            if (w.has_ident(e.ident)) reached += (count++ ? ", " : "") + w.scene->name;
        if (count > 1) clicks += " (" + reached + ")";
    }
    // Repeated events are folded together in the order they were first sent: A, B, A becomes
    // "sends A x2, sends B". Window effects above are not folded, since a second toggle undoes the
    // first.
    std::map<uint32_t, int> counts;
    std::vector<uint32_t> order;
    for (uint32_t event : b.other_events)
        if (counts[event]++ == 0) order.push_back(event);
    for (uint32_t event : order)
        clicks += (clicks.empty() ? "" : ", ") + std::string("sends ") + v::event_label(event) +
                  (counts[event] > 1 ? " x" + std::to_string(counts[event]) : "");
    return text + clicks;
}

}  // namespace host::panel
