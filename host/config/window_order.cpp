#include "config/window_order.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "config/finding_collector.h"
#include "config/finding_kinds.h"
#include "config/panel_sections.h"
#include "config/panel_structures.h"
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

// One ident on two windows: by number, or by name when the number is unknown.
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
        findings.warning(ident.written.at, kinds::kIdentShared,
                         "ident " + ident.label() + " is also the ident of [" +
                             owner->second->section.text + "] on line " +
                             std::to_string(owner->second->ident->written.at.line) +
                             "; a gauge that opens, closes or toggles " + reached +
                             " reaches only one of the two windows");
    }
}

void check_panel_as_a_whole(const PanelConfig& config, FindingCollector& findings) {
    if (config.alias && !config.windows.empty())
        findings.warning(config.alias->at, kinds::kAliasBesideWindows,
                         "this panel is an alias of '" + config.alias->text +
                             "': the simulator reads that panel instead, so the windows of this "
                             "file are not used");
    if (config.alias || !config.windows.empty()) return;
    const auto cockpit = std::find_if(
        config.sections.begin(), config.sections.end(),
        [](const SectionHeader& section) { return section.kind == SectionKind::virtual_cockpit; });
    if (cockpit != config.sections.end())
        findings.note({0, 0}, kinds::kPanelWithoutWindows,
                      "the panel has no [Window00], only a virtual cockpit ([" +
                          cockpit->name.text + "]), so there is no 2-D panel window to show");
    else
        findings.warning({0, 0}, kinds::kPanelWithoutWindows,
                         "the panel has no [Window00], so the simulator shows no 2-D panel window");
}

}  // namespace

void derive_window_order(PanelConfig& config, FindingCollector& findings) {
    read_in_order(config, findings);
    attach_titles(config, findings);
    stack(config);
    find_shared_idents(config, findings);
    check_panel_as_a_whole(config, findings);
}

}  // namespace host::panel
