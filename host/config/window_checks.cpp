/*
 * Checks the keys of one window against each other once they have been read, and adds findings
 * without changing the window. Three independent checks run in turn: overridden keys, edges past
 * the screen, and missing sources for the size. An absent key is an empty optional or list, which
 * the checks test before using it.
 */
#include "config/window_checks.h"

#include <string>

#include "config/finding_collector.h"
#include "config/finding_kinds.h"
#include "config/panel_structures.h"
#include "config/text_columns.h"

namespace host::panel {
namespace {

std::string section_of(const PanelWindow& window) {
    return "[" + window.section.text + "]";
}

// The finding sits on the key that loses and names the line of the one that wins. The reference is
// filled in before the next finding is added.
void check_overrides(const PanelWindow& window, FindingCollector& findings) {
    if (window.window_size_ratio && window.window_size) {
        Finding& f =
            findings.note(window.window_size_ratio->at, kinds::kKeyOverridden,
                          "window_size_ratio= is ignored: window_size= on line " +
                              std::to_string(window.window_size->x.at.line) + " sets the size");
        f.span = character_count(window.window_size_ratio->text);
        f.subject = "window_size_ratio";
    }
    if (window.position && window.window_pos) {
        Finding& f =
            findings.note(window.position->at, kinds::kKeyOverridden,
                          "position= is ignored: window_pos= on line " +
                              std::to_string(window.window_pos->x.at.line) + " sets the position");
        f.span = character_count(window.position->text);
        f.subject = "position";
    }
}

// window_pos and window_size together put the window's far edges at their
// sums; past 1 the window runs off the screen.
void check_screen_edges(const PanelWindow& window, FindingCollector& findings) {
    // Both keys are needed for a sum; with either one missing there is nothing to compare.
    if (!window.window_pos || !window.window_size) return;
    struct Edge {
        const DecimalAt& pos;
        const DecimalAt& size;
        const char* pos_name;
        const char* size_name;
        const char* edge;
    };
    // Each row holds references into the window, so the array is for use within this call only. A
    // height assumed from a single window_size value counts like a written one.
    const Edge edges[] = {
        {window.window_pos->x, window.window_size->x, "x", "width", "right"},
        {window.window_pos->y, window.window_size->y, "y", "height", "bottom"},
    };
    for (const Edge& e : edges) {
        // A little slack, so that 0.75 + 0.25 written in decimals is not flagged.
        if (e.pos.value + e.size.value <= 1 + 1e-9) continue;
        // window_pos=0.75,0 with window_size=0.5,0.5 gives 1.25 on the right and 0.5 at the
        // bottom: one warning, placed on the 0.75.
        findings.warning(e.pos.at, kinds::kWindowOffScreen,
                         std::string("the window reaches past the screen's ") + e.edge +
                             " edge: window_pos " + e.pos_name + " " + e.pos.text +
                             " plus window_size " + e.size_name + " " + e.size.text +
                             " is more than 1");
    }
}

void check_size_sources(const PanelWindow& window, FindingCollector& findings) {
    bool has_background = !window.backgrounds.empty();
    // Returns after this warning, since a window without size_mm has no width to complain about
    // below.
    if (!has_background && !window.size_mm) {
        findings.warning(window.section.at, kinds::kWindowUnsized,
                         section_of(window) +
                             " has neither a background (file=) nor a size (size_mm=), so the "
                             "simulator has nothing to size it by");
        return;
    }
    // size_mm=640 with no background leaves the height open. With a background, or with
    // size_mm=640,480, nothing is reported.
    if (!has_background && window.size_mm && !window.size_mm->height)
        findings.warning(window.size_mm->width.at, kinds::kWindowNoHeight,
                         "size_mm= gives only a width, and " + section_of(window) +
                             " has no background whose shape would give the height");
}

}  // namespace

void check_window_keys(const PanelWindow& window, FindingCollector& findings) {
    check_overrides(window, findings);
    check_screen_edges(window, findings);
    check_size_sources(window, findings);
}

}  // namespace host::panel
