/*
 * Reads a panel's text into a config plus findings, and looks up its parts. read_panel_text
 * decodes the bytes, fills in the config, runs the section reader, the key checks and the window
 * order over it, then sorts what they found. Failure to read or decode returns an error; problems
 * within the text become findings.
 */
#include "panel/panel_config.h"

#include "panel/finding_collector.h"
#include "panel/section_reader.h"
#include "panel/window_checks.h"
#include "panel/window_order.h"

namespace host::panel {

// Returns the first match, or null. The pointer goes into the vector, so it lasts until that
// changes.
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

// Lines count from 1; 0 or a line past the end gives an empty view.
std::string_view PanelConfig::source_line(int line) const {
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

void FindingCollector::add(SourcePos at, Severity severity, std::string_view kind,
                           std::string message) {
    findings_.push_back(config_.finding_at(at, severity, std::string(kind), std::move(message)));
}

ReadResult<PanelRead> read_panel_text(std::string_view bytes, std::string_view name) {
    auto text = decode_panel_text(bytes, name);
    if (!text) return text.error();
    PanelRead read;
    read.config.file = std::string(name);
    read.config.encoding = text->encoding;
    read.config.lines = std::move(text->lines);

    // The lines must be stored by now, since finding_at copies the source line into each finding
    // as it is made.
    FindingCollector findings(read.config);
    read_sections(read.config, findings);
    for (const PanelWindow& window : read.config.windows) check_window_keys(window, findings);
    derive_window_order(read.config, findings);
    read.findings = findings.take();
    // Findings arrive pass by pass; sorting puts them in file order.
    sort_findings(read.findings);
    return read;
}

ReadResult<PanelRead> read_panel_file(const std::string& path, std::string_view name) {
    auto bytes = read_panel_bytes(path, name);
    if (!bytes) return bytes.error();
    return read_panel_text(*bytes, name);
}

ReadResult<PanelRead> read_panel_file(const std::string& path) {
    return read_panel_file(path, path);
}

}  // namespace host::panel
