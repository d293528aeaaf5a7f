/*
 * Runs the reading in stages: bytes from a file, decoded text, then configuration and findings. A
 * failure to load or decode is returned as an error; once the text is decoded, reading yields a
 * result, with problems reported as findings.
 */
#include "config/panel_config.h"

#include "config/finding_collector.h"
#include "config/section_reader.h"
#include "config/window_checks.h"
#include "config/window_order.h"

namespace host::panel {

ReadResult<PanelRead> read_panel_text(std::string_view bytes, std::string_view name) {
    auto text = decode_panel_text(bytes, name);
    if (!text) return text.error();
    return read_panel_lines(std::move(text).value(), name);
}

PanelRead read_panel_lines(PanelText text, std::string_view name) {
    PanelRead read;
    read.config.file = std::string(name);
    read.config.encoding = text.encoding;
    read.config.lines = std::move(text.lines);

    FindingCollector findings(read.config);
    read_sections(read.config, findings);
    for (const PanelWindow& window : read.config.windows) check_window_keys(window, findings);
    // Comes after read_sections, which fills in the windows.
    derive_window_order(read.config, findings);
    read.findings = findings.take();
    // Sorting comes before grouping, because grouping keeps the first note it meets: that must be
    // the earliest in the file.
    sort_findings(read.findings);
    group_repeated_notes(read.findings);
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
