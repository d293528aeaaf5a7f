// A panel.cfg edited on disk, as every edit of the workbench writes it (the
// edit commands, panel --fix, and the live page): read, edited through its
// lossless document, checked, and written as editors write files.
//
// - Refused, with nothing written, when the file is not text (what the
//   reader refuses), when it is not the file the edits were made for (its
//   digest is not the one given), when it changes while it is edited, and
//   when it is marked read-only (platform/file_replace.h).
// - Before the first change of a day, the file as it was is kept beside
//   it, once: panel.cfg.YYYY-MM-DD.bak (a file that sorts by date and that
//   the simulator never reads).
// - Written into a new file in the same folder, then renamed over the old
//   one, keeping its permissions.
//
//     auto edit = edit_config_file("aircraft/panel", [](const PanelDocument& d) {
//         return std::vector<Edit>{SetGaugeField{...}};
//     }, {});
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/document_edits.h"
#include "config/panel_document.h"
#include "core/result.h"

namespace host::panel {

struct FileEditOptions {
    // The SHA-256 (platform/content_digest.h) the file must have: that of
    // the bytes the edits were made from.
    std::optional<std::string> if_unchanged;
    bool dry_run = false;  // everything but the writing
    // The day the backup is named for, "2026-11-03"; today's by default.
    std::optional<std::string> day;
};

struct FileEdit {
    std::string path;           // the panel.cfg
    std::string before, after;  // its bytes
    std::string digest_before, digest_after;
    std::vector<Edit> edits;
    std::vector<Replacement> replacements;  // one per edit, each against the text before it
    std::string diff;                       // unified, UTF-8; empty when nothing changed
    std::optional<std::string> backup;      // the day's backup, when this edit made it
    bool written = false;
};

// The edits a caller makes from the document as read.
using EditsFrom = std::function<Result<std::vector<Edit>>(const PanelDocument&)>;

// path is a panel folder or its panel.cfg.
Result<FileEdit> edit_config_file(const std::string& path, const EditsFrom& edits,
                                  const FileEditOptions& options);

// "panel.cfg.2026-11-03.bak" beside the file.
std::string backup_path(const std::string& config, const std::string& day);
// Today's date as the backup names it, in the local time.
std::string today();

}  // namespace host::panel
