/*
 * Takes a panel.cfg from its bytes on disk to edited bytes, then writes them. The whole result,
 * with digests and diff, is computed in memory first, so a refused edit or a dry run leaves the
 * disk alone. The writing steps then run in a fixed order: writable check, second read, backup,
 * replacement.
 */
#include "panel/config_file_edit.h"

#include <ctime>
#include <filesystem>

#include "config/panel_text.h"
#include "core/utf8_path.h"
#include "panel/config_diff.h"
#include "panel/config_file.h"
#include "platform/content_digest.h"
#include "platform/file_replace.h"
#include "platform/path_display.h"

namespace host::panel {
namespace {

// Serves the diff only; bytes that do not decode give no lines rather than an error.
std::vector<std::string> lines_of(const std::string& bytes, const std::string& name) {
    auto text = decode_panel_text(bytes, name);
    return text ? text->lines : std::vector<std::string>{};
}

}  // namespace

std::string backup_path(const std::string& config, const std::string& day) {
    return config + "." + day + ".bak";
}

std::string today() {
    const std::time_t now = std::time(nullptr);
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
    return text;
}

Result<FileEdit> edit_config_file(const std::string& path, const EditsFrom& make_edits,
                                  const FileEditOptions& options) {
    auto file = config_file_of(path);
    if (!file) return file.error();
    FileEdit edit;
    edit.path = *file;
    auto bytes = read_panel_bytes(edit.path, edit.path);
    if (!bytes) return bytes.error();
    edit.before = std::move(bytes).value();
    edit.digest_before = sha256_hex(edit.before);
    // Digests are compared as text, so the caller's must be spelled exactly as sha256_hex spells
    // it.
    if (options.if_unchanged && *options.if_unchanged != edit.digest_before)
        return Error::in(edit.path, "has changed since the edit was made (its digest is " +
                                        edit.digest_before + ", not " + *options.if_unchanged +
                                        "); nothing was written");
    auto document = PanelDocument::read(edit.before, edit.path);
    if (!document) return document.error();
    auto edits = make_edits(*document);
    if (!edits) return edits.error();
    edit.edits = std::move(edits).value();
    auto edited = apply_edits(*document, edit.edits);
    if (!edited) return edited.error();
    edit.after = std::move(edited->bytes);
    edit.replacements = std::move(edited->replacements);
    edit.digest_after = sha256_hex(edit.after);
    edit.diff = unified_diff(display_path(edit.path), lines_of(edit.before, edit.path),
                             lines_of(edit.after, edit.path));
    // Both cases return a filled-in result with written still false and no backup made.
    if (options.dry_run || edit.after == edit.before) return edit;

    // Checked before the backup, so a refused file does not gain a .bak beside it.
    if (auto writable = check_writable(edit.path); !writable) return writable.error();
    // Another program may have written the file since it was read.
    auto now = read_panel_bytes(edit.path, edit.path);
    if (!now) return now.error();
    if (*now != edit.before)
        return Error::in(edit.path, "changed while it was being edited; nothing was written");
    const std::string backup = backup_path(edit.path, options.day.value_or(today()));
    std::error_code error;
    // A second edit on the same day finds the backup and keeps it, so it still holds the bytes
    // from before the first; edit.backup then stays empty.
    if (!std::filesystem::exists(path_of(backup), error)) {
        if (auto kept = create_file_like(backup, edit.before, edit.path); !kept)
            return kept.error();
        edit.backup = backup;
    }
    // Comes after the backup: if that fails, the panel.cfg has not been touched.
    if (auto replaced = replace_file(edit.path, edit.after); !replaced) return replaced.error();
    edit.written = true;
    return edit;
}

}  // namespace host::panel
