// panel.cfg as the live page changes it. Every change is a gesture's edits
// (edit_requests.h), an undo or a redo, written through the one edit of
// the file the workbench makes (host/panel/config_file_edit.h: read, the
// edits applied to its lossless document and read back, a backup before
// the day's first change, a new file renamed over the old one), and only
// ever to the served panel.cfg, named when the server starts, never by a
// request.
//
// Each edit expects the values it replaces, so an edit made from a page
// that has not seen the file's latest change on disk is refused when it
// concerns what changed, and goes through when it does not; the steps
// that no longer apply to the file as changed on disk are dropped, with a
// word for the page (edit_history.h). Nothing is written when the server
// was told --read-only, or when the panel.cfg names another aircraft's
// panel (alias=), whose file the page shows.
//
// Thread-safe: one change at a time, under a lock; each takes a few
// milliseconds of file work and runs no module code.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "config/panel_document.h"
#include "edit_history.h"
#include "edit_requests.h"

namespace panelhost::serve {

class PanelEditor {
  public:
    // The panel is to be read anew: panel.cfg now holds these bytes, which
    // the editor has seen (it wrote them, or found them refusing an edit),
    // so that no watcher need report them as a change of the designer's.
    using Reread = std::function<void(const std::string& bytes)>;

    // `config` is the served panel.cfg; `read_only`, when set, why the
    // page may change nothing ("served with --read-only").
    PanelEditor(std::string config, std::optional<std::string> read_only, Reread reread);

    const std::string& config() const { return config_; }

    // An answer for the page: the status, and the body, which always
    // carries the history as history() gives it.
    struct Answer {
        int status = 200;
        nlohmann::json body;
    };
    Answer edit(const EditRequest& request);
    Answer undo();
    Answer redo();

    // {editable, read_only, undo: [labels], redo: [labels], notice, writes:
    // [{sequence, kind, label, digest, diff}]}, newest first for the labels;
    // every write the page made since the server started, in order.
    nlohmann::json history() const;

    // panel.cfg changed, not by the page: the steps that no longer apply
    // to it are dropped.
    void changed_on_disk();

  private:
    enum class WriteKind { edit, undo, redo };
    struct Write {
        uint64_t sequence = 0;
        WriteKind kind = WriteKind::edit;
        std::string label, digest, diff;
    };

    // Call with the lock held.
    nlohmann::json history_locked() const;
    // Why nothing may be written, as the file was last read.
    std::optional<std::string> read_only_locked() const;
    // Why nothing may be written to the file as read.
    std::optional<std::string> refusal(const host::panel::PanelDocument& document) const;
    // Drops the steps that do not apply to the file as it is, when it is
    // not as the editor last saw it; says so in the notice.
    void catch_up(const std::string& bytes);
    Answer refused(int status, const std::string& message, bool conflict);
    Answer applied(WriteKind kind, const std::string& label, const std::string& before,
                   const std::string& after, const std::string& diff,
                   const std::vector<host::panel::Edit>& edits);
    // A step's edits written (undo or redo); a step that no longer applies
    // is dropped with those behind it.
    Answer replay(WriteKind kind);

    const std::string config_;
    const std::optional<std::string> read_only_;
    const Reread reread_;

    mutable std::mutex mutex_;
    EditHistory history_;
    std::vector<Write> writes_;
    std::string seen_digest_;           // of the file as the editor last read or wrote it
    std::optional<std::string> alias_;  // the file's alias= when it names another panel
    std::string notice_;  // about steps dropped, since the latest edit, undo or redo began
};

}  // namespace panelhost::serve
