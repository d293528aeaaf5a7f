#include "config/panel_findings.h"

#include <algorithm>
#include <map>

#include "config/text_columns.h"

namespace host::panel {
namespace {

// Source lines longer than this many characters are shown as an excerpt.
constexpr int kShownColumns = 160;
constexpr int kContextColumns = 70;

// A grouped note names at most this many of the lines it stands for.
constexpr std::size_t kGroupedLinesNamed = 10;

std::string more_like_it(const std::vector<int>& lines) {
    std::string text = " (and " + std::to_string(lines.size()) + " more like it, on line";
    if (lines.size() > 1) text += "s";
    for (std::size_t i = 0; i < lines.size() && i < kGroupedLinesNamed; ++i)
        text += (i == 0 ? " " : ", ") + std::to_string(lines[i]);
    if (lines.size() > kGroupedLinesNamed) text += ", ...";
    return text + ")";
}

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
        int last = std::max(column, 1) + kContextColumns;
        std::size_t begin = byte_offset_of_column(line, first);
        std::size_t end = byte_offset_of_column(line, last);
        if (first > 1) prefix = "...";
        if (end < line.size()) suffix = "...";
        line = line.substr(begin, end - begin);
        if (column > 0) column = column - first + 1 + int(prefix.size());
    }
    text += prefix;
    text.append(line);
    text += suffix + "\n";
    if (column <= 0) return text;

    std::string shown = prefix + std::string(line);
    std::string caret;
    std::size_t caret_end = byte_offset_of_column(shown, column);
    for (std::size_t i = 0; i < caret_end; ++i) {
        if (shown[i] == '\t')
            caret += '\t';
        else if (!is_continuation_byte(shown[i]))
            caret += ' ';
    }
    text += caret + "^\n";
    return text;
}

void sort_findings(std::vector<Finding>& findings) {
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        if (a.line != b.line) return a.line < b.line;
        return a.column < b.column;
    });
}

void group_repeated_notes(std::vector<Finding>& findings) {
    std::map<std::string, std::vector<int>> later_lines;  // kind -> lines of its later notes
    std::map<std::string, std::size_t> first;             // kind -> index of its first note
    std::vector<Finding> kept;
    for (Finding& finding : findings) {
        if (finding.severity != Severity::note) {
            kept.push_back(std::move(finding));
            continue;
        }
        auto [at, inserted] = first.emplace(finding.kind, kept.size());
        if (inserted)
            kept.push_back(std::move(finding));
        else
            later_lines[finding.kind].push_back(finding.line);
    }
    for (const auto& [kind, lines] : later_lines) kept[first[kind]].message += more_like_it(lines);
    findings = std::move(kept);
}

}  // namespace host::panel
