/*
 * Carries out a page's edit, undo or redo on panel.cfg and answers with a status and the history
 * that results. edit() and replay() hand edit_config_file a callback that gives the edits, or a
 * refusal, for the document just read; a write that goes through ends in applied(), which records
 * it and has the panel read again. seen_digest_ ties the calls together: catch_up() compares it
 * with the file's bytes and, when they differ, sifts the history and refreshes alias_. That has to
 * happen before a step is recorded or chosen.
 */
#include "panel_editor.h"

#include <utility>
#include <variant>

#include "config/edit_places.h"
#include "config/panel_text.h"
#include "core/ascii_case.h"
#include "editing_json.h"
#include "panel/config_file_edit.h"
#include "platform/content_digest.h"

namespace panelhost::serve {
namespace {

using nlohmann::json;
namespace panel = host::panel;

std::string aliased(const std::string& alias) {
    return "panel.cfg names another aircraft's panel (alias=" + alias +
           "), which the page shows; that panel.cfg is the other aircraft's, and is not changed "
           "from here";
}

// The gauge lines the edits change, each once, as the file names them
// after the edits: {section, key, fields}.
json lines_after(const panel::PanelDocument& after, const std::vector<panel::Edit>& edits) {
    json lines = json::array();
    std::vector<std::pair<std::string, std::string>> seen;
    for (const panel::Edit& edit : edits) {
        std::string section, key;
        if (const auto* field = std::get_if<panel::SetGaugeField>(&edit)) {
            section = field->section;
            key = field->key;
        } else if (const auto* line = std::get_if<panel::SetGaugeLine>(&edit)) {
            section = line->section;
            key = line->key;
        } else {
            continue;
        }
        bool known = false;
        // Keys are compared without regard to case, as one gesture may change several fields of a
        // line: two edits of gauge03, or one of gauge03 and one of Gauge03, give one entry.
        for (const auto& [s, k] : seen)
            known = known ||
                    (host::equal_ignoring_case(s, section) && host::equal_ignoring_case(k, key));
        if (known) continue;
        seen.emplace_back(section, key);
        auto place = panel::EditPlaces(after).gauge_line(section, key);
        // A line that the written file does not have is left out of the answer; it is not an
        // error.
        if (!place) continue;
        lines.push_back({{"section", place->section.name},
                         {"key", place->entry->key.text},
                         {"fields", gauge_fields_json(*place->entry)}});
    }
    return lines;
}

}  // namespace

PanelEditor::PanelEditor(std::string config, std::optional<std::string> read_only, Reread reread)
    : config_(std::move(config)), read_only_(std::move(read_only)), reread_(std::move(reread)) {
    // This first read sets the digest and the alias. If it fails, seen_digest_ stays empty and the
    // next catch_up() that gets bytes does the work.
    if (auto bytes = panel::read_panel_bytes(config_, config_)) catch_up(*bytes);
}

// Judges the document about to be edited, where read_only_locked() relies on the alias remembered
// from an earlier read. The file may have gained an alias in between, so edits pass both checks.
// An alias beside window sections of the file's own does not block editing.
std::optional<std::string> PanelEditor::refusal(const panel::PanelDocument& document) const {
    if (read_only_) return *read_only_;
    const panel::PanelConfig& config = document.config();
    if (config.alias && config.windows.empty()) return aliased(config.alias->text);
    return std::nullopt;
}

void PanelEditor::catch_up(const std::string& bytes) {
    const std::string digest = host::sha256_hex(bytes);
    // Unchanged bytes end here, so callers may call this freely, and a write of the editor's own,
    // whose digest applied() stores, is not taken for a change from outside.
    if (digest == seen_digest_) return;
    // Stored before parsing: bytes that do not parse are not tried again until they change, and
    // until then the alias and the history stay as they were.
    seen_digest_ = digest;
    auto document = panel::PanelDocument::read(bytes, config_);
    if (!document) return;
    alias_.reset();
    if (document->config().alias && document->config().windows.empty())
        alias_ = document->config().alias->text;
    // When nothing is dropped, a notice already standing is left alone.
    if (const size_t dropped = history_.keep_applicable(*document); dropped > 0)
        notice_ =
            "panel.cfg was changed on disk: " +
            (dropped == 1 ? std::string("1 step of the page's no longer applies")
                          : std::to_string(dropped) + " steps of the page's no longer apply") +
            " to its lines and cannot be undone or redone; the change on disk stands";
}

void PanelEditor::changed_on_disk() {
    std::lock_guard lock(mutex_);
    if (auto bytes = panel::read_panel_bytes(config_, config_)) catch_up(*bytes);
}

json PanelEditor::history() const {
    // std::mutex is not recursive, so code that already holds the lock must call history_locked()
    // and not this.
    std::lock_guard lock(mutex_);
    return history_locked();
}

std::optional<std::string> PanelEditor::read_only_locked() const {
    if (read_only_) return read_only_;
    if (alias_) return aliased(*alias_);
    return std::nullopt;
}

json PanelEditor::history_locked() const {
    const std::optional<std::string> reason = read_only_locked();
    json writes = json::array();
    for (const Write& w : writes_)
        writes.push_back({{"sequence", w.sequence},
                          {"kind", w.kind == WriteKind::edit   ? "edit"
                                   : w.kind == WriteKind::undo ? "undo"
                                                               : "redo"},
                          {"label", w.label},
                          {"digest", w.digest},
                          {"diff", w.diff}});
    return {{"editable", !reason},
            {"read_only", reason ? json(*reason) : json(nullptr)},
            {"undo", history_.undo_labels()},
            {"redo", history_.redo_labels()},
            {"notice", notice_.empty() ? json(nullptr) : json(notice_)},
            {"writes", writes}};
}

PanelEditor::Answer PanelEditor::refused(int status, const std::string& message, bool conflict) {
    json body{{"error", message}, {"conflict", conflict}, {"history", history_locked()}};
    return {status, std::move(body)};
}

PanelEditor::Answer PanelEditor::applied(WriteKind kind, const std::string& label,
                                         const std::string& before, const std::string& after,
                                         const std::string& diff,
                                         const std::vector<panel::Edit>& edits) {
    auto before_document = panel::PanelDocument::read(before, config_);
    auto after_document = panel::PanelDocument::read(after, config_);
    // Both texts are parsed again because a step is built from the document before and after the
    // write, and the answer quotes the lines as they now stand.
    if (!before_document || !after_document)
        return refused(500, "panel.cfg was written but does not read back", false);
    if (kind == WriteKind::edit) {
        // What the file was when the page's edits went in, if not as last seen.
        catch_up(before);
        // Only a fresh edit makes a new step; for an undo or redo, replay() has already moved the
        // existing one.
        if (auto step = step_of(label, edits, *before_document, *after_document)) {
            history_.done(std::move(step).value());
        } else {
            // Undoing the steps before it would leave it standing among
            // lines put back around it: they go with it.
            history_.drop_undo();
            history_.drop_redo();
            notice_ = "'" + label + "' was written, but " + step.error().message +
                      "; the steps before it cannot be undone now";
        }
    }
    // The digest is set before reread_ runs, so that a later report of these same bytes finds
    // nothing new.
    const std::string digest = host::sha256_hex(after);
    seen_digest_ = digest;
    // Numbers start at 1 and have no gaps as long as writes_ is only ever appended to.
    writes_.push_back({writes_.size() + 1, kind, label, digest, diff});
    // Runs with mutex_ held: the callback must not call edit(), undo(), redo(), history() or
    // changed_on_disk() on this editor, or it would deadlock.
    reread_(after);
    return {200,
            {{"written", true},
             {"digest", digest},
             {"lines", lines_after(*after_document, edits)},
             {"history", history_locked()}}};
}

PanelEditor::Answer PanelEditor::edit(const EditRequest& request) {
    std::lock_guard lock(mutex_);
    if (auto why = read_only_locked()) return refused(403, *why, false);
    // The word of a post is about that post: an older one has been shown.
    notice_.clear();
    // A refusal from the callback and a failed edit both come back as an error in `written`; this
    // flag tells them apart, giving 403 for the first.
    bool not_writable = false;
    auto written = panel::edit_config_file(
        config_,
        [&](const panel::PanelDocument& document) -> host::Result<std::vector<panel::Edit>> {
            if (auto why = refusal(document)) {
                not_writable = true;
                return host::Error::plain(*why);
            }
            return request.edits;
        },
        {});
    // Edits that leave the bytes as they were answer 200 with written false: no step, no entry in
    // writes_ and no rereading.
    if (written && written->after == written->before)
        return {200,
                {{"written", false},
                 {"digest", written->digest_before},
                 {"lines", json::array()},
                 {"history", history_locked()}}};
    if (written)
        return applied(WriteKind::edit, request.label, written->before, written->after,
                       written->diff, written->edits);

    // A failed result carries no file contents, so the file is read again to learn what the edit
    // ran into.
    auto now = panel::read_panel_bytes(config_, config_);
    if (!now) return refused(409, now.error().text(), true);
    catch_up(*now);
    if (not_writable) return refused(403, written.error().message, false);
    // Refused because the file is not what the page last read: the
    // designer's change stands, and the page is shown the file as it is.
    const bool conflict = request.digest && *request.digest != host::sha256_hex(*now);
    if (conflict) reread_(*now);
    // With a digest in the request that differs from the file's, the answer is 409 and the page
    // should take the new state; with an equal digest, or none, the edit itself was at fault and
    // the answer is 422.
    return refused(conflict ? 409 : 422, written.error().text(), conflict);
}

// The caller holds the lock and has checked read_only_locked().
PanelEditor::Answer PanelEditor::replay(WriteKind kind) {
    const bool undo = kind == WriteKind::undo;
    // Cleared before catch_up(), so that what catch_up() says about dropped steps still reaches
    // the answer.
    notice_.clear();
    // Steps that a change on disk left without their lines go first.
    if (auto now = panel::read_panel_bytes(config_, config_)) catch_up(*now);
    const EditStep* step = undo ? history_.to_undo() : history_.to_redo();
    if (!step) return refused(409, undo ? "nothing to undo" : "nothing to redo", false);
    // Label and edits are copied because history_ changes below, while both are still needed
    // afterwards.
    const std::string label = step->label;
    const std::vector<panel::Edit> edits = undo ? step->backward : step->forward;
    bool not_writable = false;
    auto written = panel::edit_config_file(
        config_,
        [&](const panel::PanelDocument& document) -> host::Result<std::vector<panel::Edit>> {
            if (auto why = refusal(document)) {
                not_writable = true;
                return host::Error::plain(*why);
            }
            return edits;
        },
        {});
    if (!written) {
        if (not_writable) return refused(403, written.error().message, false);
        // The lines are no longer as the step left them: it, and every
        // step it stood before, can no longer be replayed.
        if (undo)
            history_.drop_undo();
        else
            history_.drop_redo();
        notice_ = "'" + label + "' could not be " + (undo ? "undone" : "redone") + ": " +
                  written.error().text() + "; the steps behind it are dropped";
        if (auto now = panel::read_panel_bytes(config_, config_)) {
            // The digest is set directly and not through catch_up(), which could replace the
            // notice just composed.
            seen_digest_ = host::sha256_hex(*now);
            reread_(*now);
        }
        return refused(409, notice_, true);
    }
    // The step moves between the undo and redo lists before applied() runs, since applied() puts
    // the history into its answer. An undone step is thus already offered for redo there.
    if (undo)
        history_.undone();
    else
        history_.redone();
    return applied(kind, label, written->before, written->after, written->diff, edits);
}

PanelEditor::Answer PanelEditor::undo() {
    std::lock_guard lock(mutex_);
    if (auto why = read_only_locked()) return refused(403, *why, false);
    return replay(WriteKind::undo);
}

PanelEditor::Answer PanelEditor::redo() {
    std::lock_guard lock(mutex_);
    if (auto why = read_only_locked()) return refused(403, *why, false);
    return replay(WriteKind::redo);
}

}  // namespace panelhost::serve
