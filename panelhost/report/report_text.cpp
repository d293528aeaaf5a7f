/*
 * Writes a panel report to a stream as indented text. print_report sets the order: a headline,
 * then modules, windows, cockpits, buttons and the start screen, then the count of findings and
 * the findings themselves. Each section has its own function, which reads the report and writes
 * straight to the stream, so the order of the calls is the order on the page. Paths of written
 * pictures come separately in Pictures and show up as arrows only where there is one.
 */
#include "report/report_text.h"

#include <filesystem>
#include <string_view>

#include "core/ascii_case.h"
#include "core/number_text.h"
#include "core/utf8_path.h"
#include "platform/path_display.h"

namespace panelhost::report {
namespace {

namespace fs = std::filesystem;
namespace panel = host::panel;

// Equal text settles it without asking the disk. Otherwise the file system decides whether two
// spellings mean one file; if it can't, because a path does not exist for instance, the answer is
// false and nothing is thrown.
bool same_file(const std::string& a, const std::string& b) {
    std::error_code error;
    return a == b || fs::equivalent(host::path_of(a), host::path_of(b), error);
}

// The kind of module a tried path stands for, by its ending: the paths of
// one place are tried as NAME.gau, NAME.dll, the folder NAME, NAME.cab.
std::string_view ending_of(std::string_view path) {
    // The path must be longer than the ending, so a bare ".gau" counts as having none. What is
    // returned is a piece of the path itself, in its own case (".GAU" stays ".GAU"), and is valid
    // only as long as the path is.
    for (std::string_view ending : {".gau", ".dll", ".cab"})
        if (path.size() > ending.size() &&
            host::equal_ignoring_case(path.substr(path.size() - ending.size()), ending))
            return path.substr(path.size() - ending.size());
    return "";
}

// One line per place: "tried dist/Oil.gau  <- found, .dll, Oil/, .cab". Found,
// not loaded: whether it loads is the findings' to say.
void print_tried(std::ostream& out, const panel::ReportModule& m) {
    // `line` gathers the tries of one place and `stem` is their path without the ending; flush
    // writes the line and empties it, and does nothing if it is empty.
    std::string line, stem;
    auto flush = [&] {
        if (!line.empty()) out << "    tried " << line << "\n";
        line.clear();
    };
    for (const std::string& path : m.tried) {
        const std::string_view ending = ending_of(path);
        const std::string this_stem = path.substr(0, path.size() - ending.size());
        const bool won = m.found && same_file(path, *m.found);
        // A new stem means a new place. dist/Oil.gau, dist/Oil.dll and dist/Oil all share the stem
        // dist/Oil and stay on one line; lib/Oil.gau starts the next. This has to come before
        // `shown` is made, because an empty line is what makes the path appear in full.
        if (this_stem != stem) flush();
        std::string shown =
            line.empty() ? path
            : ending.empty()
                ? host::display_path(host::utf8_of(host::path_of(path).filename()) + "/")
                : std::string(ending);
        line += (line.empty() ? "" : ", ") + shown + (won ? "  <- found" : "");
        stem = this_stem;
    }
    // The loop writes a line only when the next place begins, so the last one is still waiting
    // here.
    flush();
}

void print_modules(std::ostream& out, const panel::PanelReport& report) {
    out << "modules:\n";
    for (const panel::ReportModule& m : report.modules) {
        out << "  " << m.module << ": " << (m.found ? *m.found : "NOT FOUND");
        // "gau" is the usual kind and goes unsaid; only other kinds are named.
        if (m.kind && *m.kind != "gau") out << " (" << *m.kind << ")";
        if (m.refused) out << " (" << *m.refused << ")";
        out << "\n";
        print_tried(out, m);
    }
}

void print_windows(std::ostream& out, const panel::PanelReport& report, const Pictures& pictures) {
    out << "windows:\n";
    for (const panel::ReportWindow& w : report.windows) {
        // Windows that were not loaded are skipped, just as print_report leaves them out of its
        // count, so the headline agrees with the lines here.
        if (!w.loaded) continue;
        out << "  " << w.section << " " << w.ident_label;
        if (!w.ident_written) out << " (assumed)";
        if (w.title) out << " \"" << *w.title << "\"";
        if (w.drawn)
            out << ", " << w.width << " x " << w.height << (*w.drawn == "plate" ? " plate" : "");
        else
            out << ", not drawn: " << w.not_drawn.value_or("");
        out << ", " << host::count_text(w.gauges.size(), "gauge") << ", "
            << (w.visible_at_start ? "shown" : "hidden") << " at start";
        if (auto p = pictures.windows.find(w.section); p != pictures.windows.end())
            out << " -> " << p->second;
        out << "\n";
    }
}

// A virtual cockpit's gauge lines are checked, not drawn: how many of
// them name a gauge that is there (the findings say what the others lack).
void print_cockpits(std::ostream& out, const panel::PanelReport& report) {
    if (report.cockpits.empty()) return;
    out << "virtual cockpits:\n";
    for (const panel::ReportCockpit& c : report.cockpits) {
        size_t found = 0;
        // The comparison adds 1 for a gauge that is there and 0 for any other state.
        for (const panel::ReportCockpitGauge& g : c.gauges) found += g.state == "found";
        out << "  " << c.section << ": " << host::count_text(c.gauges.size(), "gauge line");
        if (!c.gauges.empty()) out << ", " << found << " found";
        out << "\n";
    }
}

void print_buttons(std::ostream& out, const panel::PanelReport& report) {
    out << "buttons:\n";
    for (const panel::ReportButton& b : report.buttons)
        out << "  " << b.window << " " << b.key << " " << b.gauge_name << ": " << b.does << "\n";
}

void print_start(std::ostream& out, const panel::PanelReport& report, const Pictures& pictures) {
    if (!pictures.start) return;
    out << "at start (" << report.screen_width << " x " << report.screen_height << "):";
    // `stacking` holds positions in report.windows, so the sections are named in stacking order
    // and not in the order of the list above. Windows hidden at start are passed over.
    for (size_t index : report.stacking)
        if (report.windows[index].visible_at_start) out << " " << report.windows[index].section;
    out << " -> " << *pictures.start << "\n";
}

}  // namespace

void print_report(std::ostream& out, const panel::PanelReport& report, const Pictures& pictures) {
    size_t loaded = 0;
    for (const panel::ReportWindow& w : report.windows) loaded += w.loaded;
    out << report.panel << ": " << host::count_text(loaded, "window") << "\n";
    print_modules(out, report);
    print_windows(out, report, pictures);
    print_cockpits(out, report);
    print_buttons(out, report);
    print_start(out, report, pictures);
    out << host::count_text(report.findings.size(), "finding") << "\n";
    for (const panel::ReportFinding& f : report.findings) out << panel::format_finding(f.finding);
}

}  // namespace panelhost::report
