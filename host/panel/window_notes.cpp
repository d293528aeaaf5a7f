/*
 * Walks the loaded windows in order and gathers notes on what each one lacks. The three tests are
 * independent, so one window can get a note for its title, its ident and its plate at once. They
 * share one local helper, which ties each finding to the window's section header.
 */
#include "panel/window_notes.h"

#include <string>

#include "config/text_columns.h"
#include "panel/panel_scene.h"
#include "panel/scene_kinds.h"
#include "vocabulary/window_idents.h"

namespace host::panel {

std::vector<Finding> window_notes(const PanelConfig& config,
                                  const std::vector<SceneWindow>& windows) {
    namespace v = vocabulary;
    std::vector<Finding> notes;
    auto note = [&](const SceneWindow& w, std::string_view kind, std::string message) {
        // The reference points into notes and may dangle after the next emplace_back, so the span
        // is set straight away.
        Finding& f = notes.emplace_back(config.finding_at(w.window->section.at, Severity::note,
                                                          std::string(kind), std::move(message)));
        // The 2 stands for the brackets: Window03 has 8 characters, which gives a span of 10.
        f.span = character_count(w.name) + 2;  // "[Window03]"
    };
    for (const SceneWindow& w : windows) {
        const std::string section = "[" + w.name + "]";
        if (!w.window->title)
            note(w, kinds::kWindowUntitled,
                 section + " has no title: no " + w.name +
                     "= line in [Window Titles], which names the windows in the simulator's view "
                     "menu");
        if (!w.window->ident)
            note(w, kinds::kIdentAssumed,
                 section + " has no ident=, so the tool assumes it is " +
                     v::window_ident_label(v::kMainPanel) + ": gauges that open, close or toggle " +
                     std::to_string(v::kMainPanel) +
                     " reach it, and it is stacked with the main "
                     "panel");
        // A window that is not drawn at all (WindowDrawing::none) gets no note here.
        if (w.drawing == WindowDrawing::plate)
            note(w, kinds::kWindowPlate,
                 section +
                     " has no background bitmap to draw, so the tool draws it as a plate of "
                     "its size_mm, in its background_color= where one is given (pure black "
                     "see-through, as in a bitmap), grey otherwise: how the simulator fills such a "
                     "window is not documented");
    }
    return notes;
}

}  // namespace host::panel
