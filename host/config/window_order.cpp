#include "config/window_order.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "config/finding_collector.h"
#include "config/finding_kinds.h"
#include "config/panel_sections.h"
#include "config/panel_structures.h"
#include "config/text_columns.h"
#include "config/value_fields.h"
#include "vocabulary/window_idents.h"

namespace host::panel {
namespace {

// Shift+1 to Shift+9 toggle the first nine windows read.
constexpr int kShiftKeys = 9;

PanelWindow* find_window(PanelConfig& config, int number) {
    for (PanelWindow& window : config.windows)
        if (window.number == number) return &window;
    return nullptr;
}

// The simulator asks for Window00, Window01, ... and stops at the first
// number it does not find.
void read_in_order(PanelConfig& config, FindingCollector& findings) {
    int gap = 0;
    while (PanelWindow* window = find_window(config, gap)) {
        window->loaded = true;
        if (int(config.reading_order.size()) < kShiftKeys)
            window->shift_key = int(config.reading_order.size()) + 1;
        config.reading_order.push_back(gap);
        ++gap;
    }
    for (const PanelWindow& window : config.windows)
        if (!window.loaded)
            findings.error(window.section.at, kinds::kWindowPastGap,
                           "[" + window.section.text +
                               "] is never loaded: the simulator stops at the first gap, [" +
                               window_name(gap) + "] is missing");
}

void attach_titles(PanelConfig& config, FindingCollector& findings) {
    for (const WindowTitle& title : config.titles) {
        if (PanelWindow* window = find_window(config, title.window))
            window->title = title.title;
        else
            findings.note(title.key.at, kinds::kTitleWithoutWindow,
                          title.key.text + " has a title, but there is no [" +
                              window_name(title.window) + "]");
    }
}

// Lower idents are drawn first (observed). Assumed for the rest: no
// readable ident sorts as MAIN_PANEL, a name of unknown number after every
// known number (the named idents beyond MAIN_PANEL are all pop-ups).
void stack(PanelConfig& config) {
    auto place_of = [&](int number) {
        const PanelWindow* window = config.window(number);
        if (!window->ident) return std::pair{0, vocabulary::kMainPanel};
        if (!window->ident->number) return std::pair{1, 0};
        return std::pair{0, *window->ident->number};
    };
    config.stacking_order = config.reading_order;
    std::stable_sort(config.stacking_order.begin(), config.stacking_order.end(),
                     [&](int a, int b) { return place_of(a) < place_of(b); });
}

// One ident on two windows, by number, or by name when the number is
// unknown. Designers share an ident on purpose (an autopilot window opened
// with the radio stack); what the simulator does then is not documented,
// and the tool assumes that a gauge's command reaches every window of
// that ident, as the session does (panel_session.h).
void find_shared_idents(const PanelConfig& config, FindingCollector& findings) {
    std::map<std::string, const PanelWindow*> owners;
    for (int number : config.reading_order) {
        const PanelWindow& window = *config.window(number);
        if (!window.ident) continue;
        const WindowIdent& ident = *window.ident;
        const std::string reached =
            ident.number ? std::to_string(*ident.number) : ident.written.text;
        auto [owner, inserted] = owners.emplace(reached, &window);
        if (inserted) continue;
        Finding& finding = findings.note(
            ident.written.at, kinds::kIdentShared,
            "ident " + ident.label() + " is also the ident of [" + owner->second->section.text +
                "] on line " + std::to_string(owner->second->ident->written.at.line) +
                "; the tool assumes that a gauge that opens, closes or toggles " + reached +
                " reaches every window with that ident");
        finding.span = character_count(ident.written.text);
        finding.subject = reached;
    }
}

// The idents that [Views] names against those of the windows loaded.
void check_view_idents(const PanelConfig& config, FindingCollector& findings) {
    std::vector<std::string> owned;
    std::set<std::string> listed;
    std::string list;
    for (int number : config.reading_order) {
        const PanelWindow& window = *config.window(number);
        const std::string label = window.ident
                                      ? window.ident->label()
                                      : vocabulary::window_ident_label(vocabulary::kMainPanel);
        if (listed.insert(label).second) list += (list.empty() ? "" : ", ") + label;
        owned.push_back(
            window.ident && !window.ident->number
                ? window.ident->written.text
                : std::to_string(window.ident ? *window.ident->number : vocabulary::kMainPanel));
    }
    for (const ViewWindows& view : config.views) {
        for (const TextAt& ident : view.idents) {
            const WholeNumber number = read_whole_number(ident.text);
            const std::optional<int32_t> known =
                number.value ? number.value : vocabulary::window_ident(ident.text);
            const std::string reached = known ? std::to_string(*known) : ident.text;
            if (std::find(owned.begin(), owned.end(), reached) != owned.end()) continue;
            const std::string message =
                view.key.text + " names ident " +
                (known ? vocabulary::window_ident_label(*known) : "'" + ident.text + "'") +
                ", which no window of this panel has" + (list.empty() ? "" : " (" + list + ")");
            // Without a window, the views have nothing to show anyway, and
            // the panel says so.
            Finding& finding =
                config.reading_order.empty()
                    ? findings.note(ident.at, kinds::kViewIdentWithoutWindow, message)
                    : findings.warning(ident.at, kinds::kViewIdentWithoutWindow, message);
            finding.span = character_count(ident.text);
            finding.subject = reached;
        }
    }
}

void check_panel_as_a_whole(const PanelConfig& config, FindingCollector& findings) {
    if (config.alias && !config.windows.empty())
        findings.warning(config.alias->at, kinds::kAliasBesideWindows,
                         "this panel is an alias of '" + config.alias->text +
                             "': the simulator reads that panel instead, so the windows of this "
                             "file are not used");
    if (config.alias || !config.windows.empty()) return;
    // About the whole file: said at the first line of what it has instead.
    const auto cockpit = std::find_if(
        config.sections.begin(), config.sections.end(),
        [](const SectionHeader& section) { return section.kind == SectionKind::virtual_cockpit; });
    if (cockpit != config.sections.end()) {
        findings
            .note(cockpit->name.at, kinds::kPanelWithoutWindows,
                  "the panel has no [Window00], only a virtual cockpit ([" + cockpit->name.text +
                      "]), so there is no 2-D panel window to show")
            .span = character_count(cockpit->name.text) + 2;
        return;
    }
    // An empty file has no line to name.
    const SourcePos first = !config.sections.empty() ? config.sections.front().name.at
                            : config.lines.empty()   ? SourcePos{0, 0}
                                                     : SourcePos{1, 1};
    findings.warning(first, kinds::kPanelWithoutWindows,
                     "the panel has no [Window00], so the simulator shows no 2-D panel window");
}

}  // namespace

void derive_window_order(PanelConfig& config, FindingCollector& findings) {
    read_in_order(config, findings);
    attach_titles(config, findings);
    stack(config);
    find_shared_idents(config, findings);
    check_view_idents(config, findings);
    check_panel_as_a_whole(config, findings);
}

}  // namespace host::panel
