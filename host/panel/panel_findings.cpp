/*
 * Formats a finding as a message line, followed by its source line and a caret when it has a
 * position, and sorts findings by position. Columns count characters from 1, while slicing works
 * in bytes, so the two are converted at each cut.
 */
#include "panel/panel_findings.h"

#include <algorithm>

#include "panel/text_columns.h"

namespace host::panel {
namespace {

// Source lines longer than this many characters are shown as an excerpt.
constexpr int kShownColumns = 160;
constexpr int kContextColumns = 70;

}  // namespace

std::string_view severity_name(Severity severity) {
    switch (severity) {
        case Severity::error:
            return "error";
        case Severity::warning:
            return "warning";
        case Severity::note:
            return "note";
    }
    return "note";
}

std::string format_finding(const Finding& finding) {
    std::string text = finding.file;
    if (finding.line > 0) {
        text += ":" + std::to_string(finding.line);
        if (finding.column > 0) text += ":" + std::to_string(finding.column);
    }
    text.append(": ").append(severity_name(finding.severity)).append(": ");
    text += finding.message + "\n";
    if (finding.line <= 0) return text;

    std::string_view line = finding.source_line;
    int column = finding.column;
    std::string prefix, suffix;
    if (character_count(line) > kShownColumns) {
        // Show the part around the column, so that a line of any length
        // prints as one screen line.
        int first = std::max(1, column - kContextColumns);
        // Column 200 gives bounds 130 and 270; without a column the excerpt starts at 1.
        int last = std::max(column, 1) + kContextColumns;
        std::size_t begin = byte_offset_of_column(line, first);
        std::size_t end = byte_offset_of_column(line, last);
        if (first > 1) prefix = "...";
        if (end < line.size()) suffix = "...";
        line = line.substr(begin, end - begin);
        // Re-bases the column on the excerpt, counting the dots: 200 - 130 + 1 + 3 = 74.
        if (column > 0) column = column - first + 1 + int(prefix.size());
    }
    text += prefix;
    text.append(line);
    text += suffix + "\n";
    if (column <= 0) return text;

    std::string shown = prefix + std::string(line);
    std::string caret;
    std::size_t caret_end = byte_offset_of_column(shown, column);
    // Tabs are copied so the caret lines up at any tab width, and continuation bytes add nothing,
    // so a multi-byte character takes one space.
    for (std::size_t i = 0; i < caret_end; ++i) {
        if (shown[i] == '\t')
            caret += '\t';
        else if (!is_continuation_byte(shown[i]))
            caret += ' ';
    }
    text += caret + "^\n";
    return text;
}

// Findings at the same position keep the order they were added in; those without a line (0) come
// first.
void sort_findings(std::vector<Finding>& findings) {
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        if (a.line != b.line) return a.line < b.line;
        return a.column < b.column;
    });
}

}  // namespace host::panel
