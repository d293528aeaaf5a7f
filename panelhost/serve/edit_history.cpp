/*
 * Builds undoable steps from a gesture's edits and keeps them in two stacks, undo and redo, whose
 * backs are the next to apply. step_of compares the document before and after the edits to derive
 * the edits that restore each touched line. The caller reads the next step through to_undo or
 * to_redo, applies it itself, and then reports the outcome with undone, redone or a drop.
 * keep_applicable replays both stacks in memory against the current document and cuts off what no
 * longer fits.
 */
#include "edit_history.h"

#include <optional>
#include <utility>
#include <variant>

#include "config/edit_places.h"
#include "core/ascii_case.h"

namespace panelhost::serve {
namespace {

namespace panel = host::panel;

// Names are compared without regard to case, so edits that spell a section or key differently
// still count as one line.
struct LineName {
    std::string section, key;
    bool same(const LineName& o) const {
        return host::equal_ignoring_case(section, o.section) &&
               host::equal_ignoring_case(key, o.key);
    }
};

// The gauge line an edit changes, when it changes one's parts.
std::optional<LineName> gauge_line_of(const panel::Edit& edit) {
    if (const auto* field = std::get_if<panel::SetGaugeField>(&edit))
        return LineName{field->section, field->key};
    if (const auto* line = std::get_if<panel::SetGaugeLine>(&edit))
        return LineName{line->section, line->key};
    return std::nullopt;
}

// Each step applied in turn from `now`, newest first; the index of the
// first that does not apply, or the count when all do.
template <class Steps, class EditsOf>
size_t applicable_run(const panel::PanelDocument& now, const Steps& steps, EditsOf edits_of) {
    // Owns the document that at points to after the first step; now itself is never changed. Each
    // pass reads *at in full before current is replaced, and at is then set again.
    std::optional<panel::PanelDocument> current;
    const panel::PanelDocument* at = &now;
    size_t applied = 0;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step, ++applied) {
        auto edited = panel::apply_edits(*at, edits_of(*step));
        if (!edited) break;
        // The edited bytes are read back as a document, so a step whose result cannot be read ends
        // the run just as one that does not apply.
        auto next = panel::PanelDocument::read(std::move(edited->bytes), now.config().file);
        if (!next) break;
        current = std::move(next).value();
        at = &*current;
    }
    return applied;
}

}  // namespace

host::Result<EditStep> step_of(std::string label, std::vector<panel::Edit> forward,
                               const panel::PanelDocument& before,
                               const panel::PanelDocument& after) {
    std::vector<LineName> lines;
    for (const panel::Edit& edit : forward) {
        const auto line = gauge_line_of(edit);
        if (!line)
            return host::Error::plain("a " + std::string(panel::edit_name(edit)) +
                                      " edit cannot be undone from the page; make it with "
                                      "panelhost set, add or remove");
        // One backward edit per line, however many parts changed: setting x and y of one gauge
        // gives two forward edits but a single restoring one. A second would expect the edited
        // text, which the first has already replaced.
        bool seen = false;
        for (const LineName& l : lines) seen = seen || l.same(*line);
        if (!seen) lines.push_back(*line);
    }
    // A file whose only bytes of Windows-1252 the edits took away now reads
    // as UTF-8: its lines put back would be written in UTF-8, not as they were.
    if (before.encoding() != after.encoding())
        return host::Error::plain(
            "it changed how panel.cfg's characters are read (it has no "
            "character of Windows-1252 left), so it cannot be undone");
    EditStep step{std::move(label), std::move(forward), {}};
    for (const LineName& line : lines) {
        // The text to restore comes from before, the text to expect from after. If a line went
        // from A to B, its backward edit expects B and writes A, so it fails once the line reads
        // C.
        const auto was = panel::gauge_line_text(before, line.section, line.key);
        const auto is = panel::gauge_line_text(after, line.section, line.key);
        if (!was || !is)
            return host::Error::plain("[" + line.section + "] " + line.key +
                                      " is not a gauge line before and after the edit");
        step.backward.push_back(
            panel::SetGaugeLine{line.section, line.key, panel::Expected::value(*is), *was});
    }
    return step;
}

void EditHistory::done(EditStep step) {
    undo_.push_back(std::move(step));
    // The undone steps were made to follow a state that this new step has replaced.
    redo_.clear();
    while (undo_.size() > kMostSteps) undo_.pop_front();
}

void EditHistory::undone() {
    // Needs a step in undo_, as back() on an empty deque is undefined; call it only after
    // to_undo() gave one. The step moves whole, so its forward edits serve the redo.
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
}

void EditHistory::redone() {
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
}

void EditHistory::drop_undo() {
    undo_.clear();
}

void EditHistory::drop_redo() {
    redo_.clear();
}

size_t EditHistory::keep_applicable(const panel::PanelDocument& now) {
    // Both runs start from the same document: undoing leads back from it and redoing leads on from
    // it, so neither depends on the other.
    const size_t undo_kept = applicable_run(
        now, undo_, [](const EditStep& s) -> const auto& { return s.backward; });
    const size_t redo_kept = applicable_run(
        now, redo_, [](const EditStep& s) -> const auto& { return s.forward; });
    const size_t dropped = (undo_.size() - undo_kept) + (redo_.size() - redo_kept);
    // The kept steps sit at the back, so the front is erased: with 5 steps of which the latest 3
    // apply, the first 2 go.
    undo_.erase(undo_.begin(), undo_.end() - std::ptrdiff_t(undo_kept));
    redo_.erase(redo_.begin(), redo_.end() - std::ptrdiff_t(redo_kept));
    return dropped;
}

std::vector<std::string> EditHistory::undo_labels() const {
    std::vector<std::string> labels;
    for (auto step = undo_.rbegin(); step != undo_.rend(); ++step) labels.push_back(step->label);
    return labels;
}

std::vector<std::string> EditHistory::redo_labels() const {
    std::vector<std::string> labels;
    for (auto step = redo_.rbegin(); step != redo_.rend(); ++step) labels.push_back(step->label);
    return labels;
}

}  // namespace panelhost::serve
