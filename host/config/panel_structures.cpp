/*
 * Answers lookups in a panel configuration already read, and builds findings that quote its lines.
 * The lookups scan in file order and return a pointer into the configuration's own vectors, or
 * null, so a result lasts only while that vector is unchanged.
 */
#include "config/panel_structures.h"

#include "vocabulary/window_idents.h"

namespace host::panel {

std::string WindowIdent::label() const {
    if (number) return vocabulary::window_ident_label(*number);
    return written.text + " (number unknown)";
}

const BackgroundFile* PanelWindow::background(std::string_view key) const {
    for (const BackgroundFile& file : backgrounds)
        if (file.key == key) return &file;
    return nullptr;
}

const GaugeEntry* PanelWindow::gauge(int number) const {
    for (const GaugeEntry& entry : gauges)
        if (entry.number == number) return &entry;
    return nullptr;
}

const PanelWindow* PanelConfig::window(int number) const {
    for (const PanelWindow& window : windows)
        if (window.number == number) return &window;
    return nullptr;
}

std::string_view PanelConfig::source_line(int line) const {
    // The test for less than 1 comes first, since a negative line cast to size_t would be huge.
    if (line < 1 || std::size_t(line) > lines.size()) return {};
    return lines[std::size_t(line) - 1];
}

Finding PanelConfig::finding_at(SourcePos at, Severity severity, std::string kind,
                                std::string message) const {
    return {file,
            at.line,
            at.column,
            severity,
            std::move(message),
            std::string(source_line(at.line)),
            std::move(kind)};
}

}  // namespace host::panel
