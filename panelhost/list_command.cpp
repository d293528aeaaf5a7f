// panelhost list MODULE...: each module's gauges in Linkage order, with
// the kind, default bitmap, tooltip, nominal size and what a click does;
// with --json the same as data.
#include <algorithm>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "arguments.h"
#include "check/gauge_summary.h"
#include "check/module_check.h"
#include "commands.h"
#include "core/hex.h"
#include "core/number_text.h"
#include "exit_status.h"
#include "json_output.h"
#include "map_at_option.h"
#include "module_input.h"
#include "module_listing.h"
#include "panel/module_search.h"
#include "text_table.h"
#include "vocabulary/help_ids.h"
#include "vocabulary/host_events.h"
#include "vocabulary/window_idents.h"

namespace panelhost {
namespace {

using Json = nlohmann::ordered_json;

// Filled in by the command-line parser and read when the command runs. A map_at left at 0 is
// passed on to list_module as it is.
struct ListOptions {
    std::vector<std::string> files;
    bool json = false;
    uint32_t map_at = 0;
};

// Gives "512 200x150" for a drawn bitmap, "512 (not drawn)" for one that is present but has no
// size, and "512 (missing)" for one the module lacks. Only the width is tested, so width and
// height must be set together.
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
    // "not run" is kept for a module that was not run and a gauge whose kind is known. An unknown
    // layout or rectangle stays "unknown" even then, since running the module is not what is
    // lacking.
    return s.not_run.empty() || s.kind == host::GaugeKind::unknown_layout ||
                   s.kind == host::GaugeKind::unknown_rect
               ? "unknown"
               : "not run";
}

// Missing help ids and an empty list differ: the first means the tooltip could not be learned, the
// second that the gauge has none, shown as "-".
std::string tooltip_cell(const host::GaugeSummary& s) {
    if (!s.help_ids) return unknown_cell(s);
    std::string cell;
    for (uint32_t id : *s.help_ids)
        cell += (cell.empty() ? "" : ", ") + host::vocabulary::help_id_label(id);
    return cell.empty() ? "-" : cell;
}

// Words a window toggle and an event specially and names any other service as it is. The argument
// counts are tested before indexing, so a call with too few arguments also falls back to the
// service name.
std::string call_phrase(const host::HostCall& call) {
    namespace vocabulary = host::vocabulary;
    if (call.slot == host::ServiceSlot::toggle_panel_window && !call.arguments.empty())
        return "toggle window " + vocabulary::window_ident_label(int32_t(call.arguments[0]));
    if (call.slot == host::ServiceSlot::send_event && call.arguments.size() == 2) {
        const auto* event = vocabulary::find_event(call.arguments[0]);
        std::string phrase = "send " + vocabulary::event_label(call.arguments[0]);
        // For an event that takes a window the second argument is always named, even when it is 0.
        // For other events, unknown ones included, it is a plain number and 0 is left out.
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
    // The kind decides first, because the recorded calls are used only for kinds not named here. A
    // click function's failure is tested before the unknown cell, so a known error is not hidden.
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
        // The count comes with the call and nothing is merged here: a call with times 3 ends in "
        // x3", and one with times 1 has no suffix.
        cell += (cell.empty() ? "" : ", ") + call_phrase(call);
        if (call.times > 1) cell += " x" + std::to_string(call.times);
    }
    return cell.empty() ? "nothing" : cell;
}

// "  Looping_Dial: unreadable: StaticImageElement 0x10003000 field
// next_elements @0x10003040 (file 0x1240): element ... is reached a second time"
std::string unreadable_line(const host::Violation& v) {
    // The two leading spaces are part of the result: the text listing uses them as indent, and
    // gauge_json cuts off exactly two characters. Change both together.
    std::string line = "  " + v.gauge + ": unreadable: " + v.record;
    if (v.address) line += " @" + host::hex(*v.address);
    if (v.file_offset) line += " (file " + host::hex(*v.file_offset) + ")";
    return line + ": " + v.message;
}

// The module's line and table; kFindings when some gauge cannot be read or
// its default click fails.
int print_listing(const ModuleListing& listing) {
    // XML gauges are only found by name, so their table has two columns and the result is never
    // kFindings.
    const bool xml = !host::panel::holds_code(listing.kind);
    std::cout << listing.file << ": " << host::count_text(listing.gauges.size(), "gauge");
    if (xml) {
        std::cout << ", " << host::panel::module_kind_phrase(listing.kind)
                  << ": found, not drawn\n";
        std::vector<TableRow> rows = {{"GAUGE", "KIND"}};
        for (const ListedGauge& g : listing.gauges) rows.push_back({g.name, "xml"});
        print_table(std::cout, rows, "  ");
        return kNothingFound;
    }
    std::vector<TableRow> rows = {
        {"GAUGE", "LAYOUT", "KIND", "BITMAP", "TOOLTIP", "SIZE", "DEFAULT CLICK"}};
    std::vector<std::string> unreadable;
    std::vector<std::string> undrawn;
    bool click_fails = false;
    for (const ListedGauge& g : listing.gauges) {
        // An unreadable gauge has no summary to read, so it keeps its place in the table with
        // dashes and its explanation waits until after the table. Any other gauge in a module with
        // code must have a summary.
        if (g.unreadable) {
            rows.push_back({g.name, "-", "unreadable", "-", "-", "-", "-"});
            unreadable.push_back(unreadable_line(*g.unreadable));
            continue;
        }
        const host::GaugeSummary& s = *g.summary;
        // The same condition under which bitmap_cell writes "(not drawn)"; a missing bitmap gets
        // no extra line.
        if (!s.bitmap_width && s.bitmap_present) undrawn.push_back(undrawn_line(s));
        click_fails = click_fails || s.click_failure;
        rows.push_back({s.name, std::to_string(s.layout), std::string(host::kind_name(s.kind)),
                        bitmap_cell(s), tooltip_cell(s), std::to_string(s.nominal_size),
                        click_cell(s)});
    }
    // The heading line is finished only now, because the number of unreadable gauges is known
    // after the loop. That is also why the rows are collected before anything more is printed.
    if (!unreadable.empty()) std::cout << " (" << unreadable.size() << " unreadable)";
    std::cout << ", " << (listing.version ? "version " + *listing.version : "no version resource");
    if (!listing.not_run.empty()) std::cout << ", not run: " << listing.not_run;
    std::cout << "\n";
    print_table(std::cout, rows, "  ");
    for (const std::string& line : unreadable) std::cout << line << "\n";
    for (const std::string& line : undrawn) std::cout << line << "\n";
    // Bitmaps that are missing or not drawn are shown but do not count as findings.
    return unreadable.empty() && !click_fails ? kNothingFound : kFindings;
}

// Writes null for a missing value, so the key stays in the document.
template <class T>
Json or_null(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// A gauge in list --json: what the table's row says, each part as data.
Json gauge_json(const ListedGauge& g) {
    // Without a summary the object has only the name, the kind and, for an unreadable gauge, the
    // explanation. A reader must look at "kind" before expecting the other keys.
    if (!g.summary) {
        Json j = {{"name", g.name}, {"kind", g.unreadable ? "unreadable" : "xml"}};
        if (g.unreadable) j["unreadable"] = unreadable_line(*g.unreadable).substr(2);
        return j;
    }
    const host::GaugeSummary& s = *g.summary;
    // The JSON type keeps keys in insertion order. The null placeholders for tooltips and
    // default_click therefore fix their positions, and a later assignment replaces the value in
    // place.
    Json j = {{"name", s.name},
              {"layout", s.layout},
              {"kind", std::string(host::kind_name(s.kind))},
              {"bitmap",
               {{"id", s.bitmap_id},
                {"present", s.bitmap_present},
                {"width", or_null(s.bitmap_width)},
                {"height", or_null(s.bitmap_height)},
                {"problem", s.bitmap_problem.empty() ? Json(nullptr) : Json(s.bitmap_problem)}}},
              {"tooltips", nullptr},
              {"nominal_size", s.nominal_size},
              {"default_click", nullptr}};
    // "-" and the unknown cell are table wording for no answer and become null. "nothing" is an
    // answer and stays, and a failure's text appears here as well as under click_failure.
    if (const std::string click = click_cell(s); click != "-" && click != unknown_cell(s))
        j["default_click"] = click;
    if (s.help_ids) {
        // The explicit array makes an empty list of ids print as [], distinct from the null used
        // when they are not known.
        j["tooltips"] = Json::array();
        for (uint32_t id : *s.help_ids)
            j["tooltips"].push_back(
                {{"help_id", id}, {"label", host::vocabulary::help_id_label(id)}});
    }
    j["click_failure"] = s.click_failure ? Json(s.click_failure->message) : Json(nullptr);
    return j;
}

// runnable is derived from the reason text: an empty not_run means the module can run, and the
// reason itself is then null.
Json listing_json(const ModuleListing& listing) {
    Json j = {{"file", listing.file},
              {"kind", std::string(host::panel::module_kind_name(listing.kind))},
              {"version", or_null(listing.version)},
              {"runnable", listing.not_run.empty()},
              {"not_run", listing.not_run.empty() ? Json(nullptr) : Json(listing.not_run)},
              {"gauges", Json::array()}};
    for (const ListedGauge& g : listing.gauges) j["gauges"].push_back(gauge_json(g));
    return j;
}

}  // namespace

// Registers the command; the work happens in the callback, after this function has returned. The
// options are therefore shared with the callback, which keeps alive the fields the parser writes
// to. status is held by reference and must outlive the parsing.
void add_list_command(CLI::App& app, int& status) {
    auto options = std::make_shared<ListOptions>();
    auto* command = app.add_subcommand(
        "list",
        "List the gauges of each module, in the order the module lists them (its Linkage): the "
        "name to write in panel.cfg, the kind, the face (bitmap), the tooltip, the size and what "
        "a click does without a parameter string.");
    add_modules_argument(*command, options->files)->required();
    add_map_at_option(*command, options->map_at);
    command->add_flag("--json", options->json,
                      "the modules and their gauges as JSON, for scripts (its schema: "
                      "panelhost/README.md)");
    command->callback([options, &status] {
        Json modules = Json::array();
        for (const std::string& file : options->files) {
            // A module that cannot be listed does not stop the others. Its error goes to the error
            // stream in both modes, so standard output stays one valid document with --json, where
            // the module also gets an entry with the error text.
            auto listing = list_module(file, options->map_at);
            if (!listing) {
                report_failure(std::cerr, "list", listing.error());
                status = kBadInput;
                if (options->json)
                    modules.push_back({{"file", file}, {"error", listing.error().text()}});
                continue;
            }
            int listed = kNothingFound;
            if (options->json) {
                modules.push_back(listing_json(*listing));
                // Repeats the rule print_listing applies for the text form: an unreadable gauge or
                // a failing click makes the result kFindings.
                for (const ListedGauge& g : listing->gauges)
                    if (g.unreadable || (g.summary && g.summary->click_failure)) listed = kFindings;
            } else {
                listed = print_listing(*listing);
            }
            // Taking the larger value means a later module without findings cannot lower the
            // status set by an earlier one.
            status = std::max(status, listed);
        }
        // Written once after the loop, so that all modules, failed ones included, share one
        // document in the order they were given.
        if (options->json)
            std::cout << json_document(Json{{"schema", "panelhost-list 1"}, {"modules", modules}})
                      << "\n";
    });
}

}  // namespace panelhost
