// What the page has changed in panel.cfg, as steps that can be undone and
// redone: one step per gesture of the designer's (a whole drag, a nudge,
// an alignment of several gauges), each the edits it made and the edits
// that put back what they changed. Both are addressed by the values they
// expect to find, so that a step applies only to the lines as it left
// them: once the file has been changed on disk under a step, the step no
// longer applies and is dropped, and the designer's change stands.
//
// Plain data and rules, no file and no lock: the panel editor
// (panel_editor.h) writes the steps and keeps the history for as long as
// the server runs.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "config/document_edits.h"
#include "config/edit_operations.h"
#include "config/panel_document.h"
#include "core/result.h"

namespace panelhost::serve {

struct EditStep {
    std::string label;                        // as the page names the gesture: "move gauge03"
    std::vector<host::panel::Edit> forward;   // as made, and as a redo makes them again
    std::vector<host::panel::Edit> backward;  // what an undo makes
};

// The step of a gesture whose edits turned `before` into `after`: its
// backward edits put each gauge line it touched back as a whole. Refused
// for an edit that is not of a gauge line's parts, which the page does not
// make and no step could undo, and for edits that changed how the file's
// characters are read (they took away its only Windows-1252 bytes), whose
// lines put back would not be the bytes they were.
host::Result<EditStep> step_of(std::string label, std::vector<host::panel::Edit> forward,
                               const host::panel::PanelDocument& before,
                               const host::panel::PanelDocument& after);

class EditHistory {
  public:
    // At most this many steps are kept to undo; the oldest go first.
    static constexpr size_t kMostSteps = 500;

    // A new step, done: the steps that were undone cannot be redone now.
    void done(EditStep step);
    // The step the next undo or redo applies; null when there is none.
    const EditStep* to_undo() const { return undo_.empty() ? nullptr : &undo_.back(); }
    const EditStep* to_redo() const { return redo_.empty() ? nullptr : &redo_.back(); }
    // The step to_undo() (to_redo()) named has been applied.
    void undone();
    void redone();
    // The step to_undo() (to_redo()) named could not be applied: it is
    // dropped, and so is every step behind it, which it stood before.
    void drop_undo();
    void drop_redo();

    // Keeps only the steps that still apply in turn to the file as it is
    // now: the undo steps from the latest back, the redo steps from the
    // next on; at the first that does not, it and those behind it go.
    // Returns how many were dropped.
    size_t keep_applicable(const host::panel::PanelDocument& now);

    // Newest first.
    std::vector<std::string> undo_labels() const;
    std::vector<std::string> redo_labels() const;

  private:
    std::deque<EditStep> undo_;  // the latest at the back
    std::deque<EditStep> redo_;  // the next to redo at the back
};

}  // namespace panelhost::serve
