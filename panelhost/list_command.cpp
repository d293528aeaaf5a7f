// panelhost list FILE.gau...: each module's gauges in Linkage order, with
// the kind, default bitmap, tooltip, nominal size and what a click does.
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "check/gauge_summary.h"
#include "check/module_check.h"
#include "commands.h"
#include "core/hex.h"
#include "core/number_text.h"
#include "exit_status.h"
#include "map_at_option.h"
#include "module_input.h"
#include "panel/module_search.h"
#include "path_argument.h"
#include "text_table.h"
#include "vocabulary/help_ids.h"
#include "vocabulary/host_events.h"
#include "vocabulary/window_idents.h"

namespace panelhost {
namespace {

struct ListOptions {
    std::vector<std::string> files;
    uint32_t map_at = 0;
};

std::string bitmap_cell(const host::GaugeSummary& s) {
    std::string cell = std::to_string(s.bitmap_id);
    if (s.bitmap_width)
        cell += " " + std::to_string(*s.bitmap_width) + "x" + std::to_string(*s.bitmap_height);
    else
        cell += s.bitmap_present ? " (not drawn)" : " (missing)";
    return cell;
}

// "  Debug_Dial: bitmap 512 is not drawn: ...", after the table.
std::string undrawn_line(const host::GaugeSummary& s) {
    return "  " + s.name + ": bitmap " + std::to_string(s.bitmap_id) +
           " is not drawn: " + s.bitmap_problem;
}

// What a person reads where something is known only by running the gauge,
// or only from a layout the host does not know.
std::string unknown_cell(const host::GaugeSummary& s) {
    return s.not_run.empty() || s.kind == host::GaugeKind::unknown_layout ||
                   s.kind == host::GaugeKind::unknown_rect
               ? "unknown"
               : "not run";
}

std::string tooltip_cell(const host::GaugeSummary& s) {
    if (!s.help_ids) return unknown_cell(s);
    std::string cell;
    for (uint32_t id : *s.help_ids)
        cell += (cell.empty() ? "" : ", ") + host::vocabulary::help_id_label(id);
    return cell.empty() ? "-" : cell;
}

std::string call_phrase(const host::HostCall& call) {
    namespace vocabulary = host::vocabulary;
    if (call.slot == host::ServiceSlot::toggle_panel_window && !call.arguments.empty())
        return "toggle window " + vocabulary::window_ident_label(int32_t(call.arguments[0]));
    if (call.slot == host::ServiceSlot::send_event && call.arguments.size() == 2) {
        const auto* event = vocabulary::find_event(call.arguments[0]);
        std::string phrase = "send " + vocabulary::event_label(call.arguments[0]);
        if (event && event->takes_window)
            phrase += " " + vocabulary::window_ident_label(int32_t(call.arguments[1]));
        else if (call.arguments[1] != 0)
            phrase += " " + std::to_string(call.arguments[1]);
        return phrase;
    }
    return std::string(host::service_name(call.slot));
}

// The calls in order, a run of equal calls written once with its count.
std::string click_cell(const host::GaugeSummary& s) {
    switch (s.kind) {
        case host::GaugeKind::classic:
            return "-";
        case host::GaugeKind::fixed_event:
            return "host sends " + host::vocabulary::event_label(s.fixed_event);
        case host::GaugeKind::click_function:
            if (s.click_failure) return "fails: " + s.click_failure->message;
            return unknown_cell(s);
        case host::GaugeKind::unknown_layout:
        case host::GaugeKind::unknown_rect:
            return unknown_cell(s);
        default:
            break;
    }
    std::string cell;
    for (const host::HostCall& call : s.default_click) {
        cell += (cell.empty() ? "" : ", ") + call_phrase(call);
        if (call.times > 1) cell += " x" + std::to_string(call.times);
    }
    return cell.empty() ? "nothing" : cell;
}

// "  Looping_Dial: unreadable: StaticImageElement 0x10003000 field
// next_elements @0x10003040 (file 0x1240): element ... is reached a second time"
std::string unreadable_line(const host::Violation& v) {
    std::string line = "  " + v.gauge + ": unreadable: " + v.record;
    if (v.address) line += " @" + host::hex(*v.address);
    if (v.file_offset) line += " (file " + host::hex(*v.file_offset) + ")";
    return line + ": " + v.message;
}

// A folder or cabinet of XML gauges: the gauges it holds, by name.
int list_xml_gauges(const ModuleInput& input) {
    std::cout << input.file.path << ": " << host::count_text(input.xml_gauges.size(), "gauge")
              << ", " << host::panel::module_kind_phrase(input.file.kind) << ": found, not drawn\n";
    std::vector<TableRow> rows = {{"GAUGE", "KIND"}};
    for (const std::string& name : input.xml_gauges) rows.push_back({name, "xml"});
    print_table(std::cout, rows, "  ");
    return kNothingFound;
}

// The module's table; kFindings when some gauge cannot be read or its
// default click fails.
int list_module(const std::string& path, uint32_t map_at) {
    auto input = open_module_input(path, {.map_at = map_at});
    if (!input) return report_failure(std::cerr, "list", input.error()), kBadInput;
    if (!input->code) return list_xml_gauges(*input);
    const host::LoadedModule* module = &*input->code;
    auto records = read_readable_gauges(*module);
    if (!records) return report_failure(std::cerr, "list", records.error()), kBadInput;
    std::vector<TableRow> rows = {
        {"GAUGE", "LAYOUT", "KIND", "BITMAP", "TOOLTIP", "SIZE", "DEFAULT CLICK"}};
    std::vector<std::string> unreadable;
    std::vector<std::string> undrawn;
    bool click_fails = false;
    auto readable = records->gauges.begin();
    for (size_t i = 0; i < records->linkage.gauges.size(); ++i) {
        auto damaged = std::find_if(records->unreadable.begin(), records->unreadable.end(),
                                    [i](const host::UnreadableGauge& u) { return u.index == i; });
        if (damaged != records->unreadable.end()) {
            const host::Violation v = host::unreadable_violation(*module, *damaged);
            rows.push_back({v.gauge, "-", "unreadable", "-", "-", "-", "-"});
            unreadable.push_back(unreadable_line(v));
            continue;
        }
        auto summary = host::summarize_gauge(*module, *readable++);
        if (!summary) return report_failure(std::cerr, "list", summary.error()), kBadInput;
        if (!summary->bitmap_width && summary->bitmap_present)
            undrawn.push_back(undrawn_line(*summary));
        click_fails = click_fails || summary->click_failure;
        rows.push_back({summary->name, std::to_string(summary->layout),
                        std::string(host::kind_name(summary->kind)), bitmap_cell(*summary),
                        tooltip_cell(*summary), std::to_string(summary->nominal_size),
                        click_cell(*summary)});
    }
    const size_t count = records->linkage.gauges.size();
    std::cout << path << ": " << host::count_text(count, "gauge");
    if (!unreadable.empty()) std::cout << " (" << unreadable.size() << " unreadable)";
    if (!module->runnable()) std::cout << ", not run: " << module->not_run_reason();
    std::cout << "\n";
    print_table(std::cout, rows, "  ");
    for (const std::string& line : unreadable) std::cout << line << "\n";
    for (const std::string& line : undrawn) std::cout << line << "\n";
    return unreadable.empty() && !click_fails ? kNothingFound : kFindings;
}

}  // namespace

void add_list_command(CLI::App& app, int& status) {
    auto options = std::make_shared<ListOptions>();
    auto* command = app.add_subcommand(
        "list",
        "List each module's gauges in Linkage order: layout, kind, default bitmap, "
        "tooltip, nominal size and what a click without parameters does.");
    command
        ->add_option("files", options->files,
                     "gauge modules (.gau, .dll), folders of XML gauges or their cabinets (.cab)")
        ->transform(path_argument())
        ->required();
    add_map_at_option(*command, options->map_at);
    command->callback([options, &status] {
        for (const std::string& file : options->files)
            status = std::max(status, list_module(file, options->map_at));
    });
}

}  // namespace panelhost
