#include "panel/window_graph.h"

#include <algorithm>
#include <map>

#include "panel/scene_kinds.h"
#include "render/gauge_pose.h"
#include "runtime/serviced_driver.h"
#include "vocabulary/host_events.h"
#include "vocabulary/window_idents.h"

namespace host::panel {
namespace {

namespace events = vocabulary;

// A window event among the calls module code made, or the event a
// rectangle names.
void collect(ServiceSlot slot, std::span<const uint32_t> args, std::vector<WindowEffect>& windows,
             std::vector<uint32_t>& others) {
    if (slot == ServiceSlot::toggle_panel_window && !args.empty()) {
        windows.push_back({WindowAction::toggle, int32_t(args[0])});
        return;
    }
    if (slot != ServiceSlot::send_event || args.size() < 2) return;
    switch (args[0]) {
        case events::kEvWindowOpen:
            windows.push_back({WindowAction::open, int32_t(args[1])});
            break;
        case events::kEvWindowClose:
            windows.push_back({WindowAction::close, int32_t(args[1])});
            break;
        case events::kEvWindowToggle:
            windows.push_back({WindowAction::toggle, int32_t(args[1])});
            break;
        default:
            others.push_back(args[0]);
    }
}

std::string ident_list(const std::map<int32_t, const SceneWindow*>& by_ident) {
    std::string list;
    for (const auto& [ident, window] : by_ident)
        list += (list.empty() ? "" : ", ") + events::window_ident_label(ident);
    return list;
}

}  // namespace

std::string_view action_name(WindowAction action) {
    switch (action) {
        case WindowAction::open:
            return "opens";
        case WindowAction::close:
            return "closes";
        case WindowAction::toggle:
            return "toggles";
    }
    return "";
}

int32_t window_ident(const PanelWindow& window) {
    return window.ident && window.ident->number ? *window.ident->number : vocabulary::kMainPanel;
}

WindowGraph window_graph(const PanelScene& scene) {
    WindowGraph graph;
    const PanelConfig& config = scene.config();
    std::map<int32_t, const SceneWindow*> by_ident;
    for (const SceneWindow& w : scene.windows()) by_ident.emplace(window_ident(*w.window), &w);

    for (const SceneWindow& w : scene.windows()) {
        for (const SceneGauge& g : w.gauges) {
            if (!g.header || !g.header->is_layout_800()) continue;
            ButtonEffects effects{&w, &g, {}, {}, {}};
            std::optional<std::string> parameters;
            if (g.entry->parameters) parameters = g.entry->parameters->text;
            RecordingHost& host = g.module->host();
            host.clear_calls();
            auto instance = GaugeInstance::create(*g.header, parameters);
            if (!instance) continue;
            // Set-up: only a start-close is of interest here.
            if (instance->notify(2)) {
                std::vector<WindowEffect> set_up;
                std::vector<uint32_t> ignored;
                for (const ServiceCall& call : host.calls())
                    collect(call.slot, call.arguments, set_up, ignored);
                for (const WindowEffect& e : set_up)
                    if (e.action == WindowAction::close) effects.closes_at_start.push_back(e.ident);
            }
            host.clear_calls();
            for (const MouseRectRecord& rect : g.header->mouse_rects) {
                if (rect.rect_kind != layout::mouse_rect::kind_child) continue;
                if (rect.event_id != 0) {
                    const uint32_t args[] = {rect.event_id, 0};
                    collect(ServiceSlot::send_event, args, effects.click, effects.other_events);
                } else if (rect.click_fn != 0 && instance->click(rect.click_flags)) {
                    for (const ServiceCall& call : host.calls())
                        collect(call.slot, call.arguments, effects.click, effects.other_events);
                }
                break;
            }
            host.clear_calls();
            render::restore_built_records(*g.header);
            for (int32_t ident : effects.closes_at_start) graph.closed_at_start.insert(ident);
            graph.buttons.push_back(std::move(effects));
        }
    }

    // Idents that no window of the panel has.
    for (const ButtonEffects& b : graph.buttons) {
        auto report = [&](int32_t ident, std::string what) {
            if (ident < 0 || by_ident.count(ident)) return;
            const GaugeEntry& e = *b.gauge->entry;
            const SourcePos at = e.parameters ? e.parameters->at : e.key.at;
            graph.findings.push_back(config.finding_at(
                at, Severity::warning, std::string(kinds::kIdentWithoutWindow),
                e.key.text + " (" + b.gauge->header->gauge_name + ") " + what + " window " +
                    events::window_ident_label(ident) + ", which no window of this panel has (" +
                    ident_list(by_ident) + ")"));
        };
        for (int32_t ident : b.closes_at_start) report(ident, "closes at start");
        for (const WindowEffect& e : b.click)
            report(e.ident, "on a click " + std::string(action_name(e.action)));
    }

    // Windows hidden at start, and whether any button shows them.
    for (const SceneWindow& w : scene.windows()) {
        const int32_t ident = window_ident(*w.window);
        const bool visible = !w.window->visible || w.window->visible->value != 0;
        if (visible && !graph.closed_at_start.count(ident)) continue;
        graph.hidden_at_start.insert(w.window->number);
        const bool opened = std::any_of(graph.buttons.begin(), graph.buttons.end(), [&](auto& b) {
            return std::any_of(b.click.begin(), b.click.end(), [&](const WindowEffect& e) {
                return e.ident == ident && e.action != WindowAction::close;
            });
        });
        if (opened) continue;
        std::string keys = w.window->shift_key
                               ? "; only Shift+" + std::to_string(*w.window->shift_key) +
                                     " or the view menu shows it"
                               : "";
        graph.findings.push_back(config.finding_at(
            w.window->section.at, Severity::warning, std::string(kinds::kWindowNeverOpened),
            w.name + " (" + events::window_ident_label(ident) +
                ") is hidden at start and no button opens it" + keys));
    }
    sort_findings(graph.findings);
    return graph;
}

std::string describe(const ButtonEffects& b) {
    std::string text;
    for (int32_t ident : b.closes_at_start)
        text += "closes " + vocabulary::window_ident_label(ident) + " at start; ";
    if (b.click.empty() && b.other_events.empty()) text += "a click does nothing";
    if (!b.click.empty() || !b.other_events.empty()) text += "a click ";
    std::string clicks;
    for (const WindowEffect& e : b.click)
        clicks += (clicks.empty() ? "" : ", ") + std::string(action_name(e.action)) + " " +
                  vocabulary::window_ident_label(e.ident);
    std::map<uint32_t, int> counts;
    std::vector<uint32_t> order;
    for (uint32_t event : b.other_events)
        if (counts[event]++ == 0) order.push_back(event);
    for (uint32_t event : order)
        clicks += (clicks.empty() ? "" : ", ") + std::string("sends ") +
                  vocabulary::event_label(event) +
                  (counts[event] > 1 ? " x" + std::to_string(counts[event]) : "");
    return text + clicks;
}

}  // namespace host::panel
