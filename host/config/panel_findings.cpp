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

std::string more_like_it(const std::vector<FindingPlace>& places) {
    if (places.empty()) return "";
    std::string text = " (and " + std::to_string(places.size()) + " more like it, on line";
    if (places.size() > 1) text += "s";
    for (std::size_t i = 0; i < places.size() && i < kGroupedLinesNamed; ++i)
        text += (i == 0 ? " " : ", ") + std::to_string(places[i].line);
    if (places.size() > kGroupedLinesNamed) text += ", ...";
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
    text += finding.message + more_like_it(finding.also) + "\n";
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
    // The span's further characters, as far as the excerpt shows them.
    const int shown_columns = character_count(shown);
    const int tildes = std::max(0, std::min(finding.span, shown_columns - column + 1) - 1);
    text += caret + "^" + std::string(std::size_t(tildes), '~') + "\n";
    return text;
}

void sort_findings(std::vector<Finding>& findings) {
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        if (a.line != b.line) return a.line < b.line;
        return a.column < b.column;
    });
}

void group_repeated_notes(std::vector<Finding>& findings) {
    // kind and subject -> index of the first note of them in `kept`
    std::map<std::pair<std::string, std::string>, std::size_t> first;
    std::vector<Finding> kept;
    for (Finding& finding : findings) {
        // A note with a fix stays on its own too: grouped, its fix would
        // be lost.
        if (finding.severity != Severity::note || finding.fix) {
            kept.push_back(std::move(finding));
            continue;
        }
        auto [at, inserted] = first.emplace(std::pair(finding.kind, finding.subject), kept.size());
        if (inserted) {
            kept.push_back(std::move(finding));
            continue;
        }
        std::vector<FindingPlace>& also = kept[at->second].also;
        also.push_back({finding.line, finding.column, finding.span});
        also.insert(also.end(), finding.also.begin(), finding.also.end());
    }
    // Grouped twice over (the reader's notes with the scene's), the places
    // stay in reading order.
    for (Finding& finding : kept)
        std::stable_sort(finding.also.begin(), finding.also.end(),
                         [](const FindingPlace& a, const FindingPlace& b) {
                             return a.line != b.line ? a.line < b.line : a.column < b.column;
                         });
    findings = std::move(kept);
}

}  // namespace host::panel
