// panelhost list FILE.gau...: each module's gauges in Linkage order, with
// the kind, default bitmap, tooltip, nominal size and what a click does.
#include <iostream>
#include <string>
#include <vector>

#include "check/gauge_summary.h"
#include "commands.h"
#include "exit_status.h"
#include "module_input.h"
#include "text_table.h"
#include "vocabulary/help_ids.h"
#include "vocabulary/host_events.h"
#include "vocabulary/window_idents.h"

namespace panelhost {
namespace {

std::string bitmap_cell(const host::GaugeSummary& s) {
    std::string cell = std::to_string(s.bitmap_id);
    if (s.bitmap_width)
        cell += " " + std::to_string(*s.bitmap_width) + "x" + std::to_string(*s.bitmap_height);
    else
        cell += " (missing)";
    return cell;
}

std::string tooltip_cell(const host::GaugeSummary& s) {
    std::string cell;
    for (uint32_t id : s.help_ids)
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
    if (s.kind == host::GaugeKind::classic) return "-";
    if (s.kind == host::GaugeKind::fixed_event)
        return "host sends " + host::vocabulary::event_label(s.fixed_event);
    std::string cell;
    for (const host::HostCall& call : s.default_click) {
        cell += (cell.empty() ? "" : ", ") + call_phrase(call);
        if (call.times > 1) cell += " x" + std::to_string(call.times);
    }
    return cell.empty() ? "nothing" : cell;
}

bool list_module(const std::string& path) {
    auto module = open_module(path);
    if (!module) return report_failure(std::cerr, "list", module.error()), false;
    auto records = read_records(*module);
    if (!records) return report_failure(std::cerr, "list", records.error()), false;
    std::vector<TableRow> rows = {
        {"GAUGE", "LAYOUT", "KIND", "BITMAP", "TOOLTIP", "SIZE", "DEFAULT CLICK"}};
    for (const host::GaugeHeaderRecord& header : records->gauges) {
        auto summary = host::summarize_gauge(*module, header);
        if (!summary) return report_failure(std::cerr, "list", summary.error()), false;
        rows.push_back({summary->name, std::to_string(summary->layout),
                        std::string(host::kind_name(summary->kind)), bitmap_cell(*summary),
                        tooltip_cell(*summary), std::to_string(summary->nominal_size),
                        click_cell(*summary)});
    }
    const size_t count = records->gauges.size();
    std::cout << path << ": " << count << (count == 1 ? " gauge" : " gauges") << "\n";
    print_table(std::cout, rows, "  ");
    return true;
}

}  // namespace

void add_list_command(CLI::App& app, int& status) {
    auto* command = app.add_subcommand(
        "list",
        "List each module's gauges in Linkage order: layout, kind, default bitmap, "
        "tooltip, nominal size and what a click without parameters does.");
    static std::vector<std::string> files;
    command->add_option("files", files, "gauge modules (.gau)")->required();
    command->callback([&status] {
        for (const std::string& file : files)
            if (!list_module(file)) status = kBadInput;
    });
}

}  // namespace panelhost
