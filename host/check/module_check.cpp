/*
 * Runs the whole check of a module and words its results. One Findings object is passed through
 * every step and emptied at the end, so violations come out in the order the steps run: the
 * library's frame, the module's records, each gauge in Linkage order, then the bitmaps. A record
 * that cannot be read becomes a violation and the check goes on with what is left; only unreadable
 * module records end it early. Layout-610 gauges need module code to hand over their rectangles,
 * so their rectangle rules are skipped when the module is not runnable.
 */
#include "check/module_check.h"

#include <algorithm>
#include <iterator>

#include "check/rule_steps.h"
#include "check/rules.h"
#include "check/violation.h"
#include "records/unread_parts.h"
#include "runtime/installed_mouse_rects.h"

namespace host {
namespace {

// Held as a vector because Findings::skip takes its rules as one, by value, and removes from it
// those that do not apply.
const std::vector<std::string_view> kRectRules(std::begin(rule::kMouseRectRules),
                                               std::end(rule::kMouseRectRules));

// Turns a reading error into a violation of the readable rule. `fallback` names the record when
// the error names no structure.
void add_unreadable(Findings& findings, const std::string& gauge, const std::string& fallback,
                    const Error& error) {
    const LoadedModule& module = findings.module();
    std::optional<uint32_t> address;
    // The error's offset is used as a loaded address, and only if it fits 32 bits and lies in the
    // module. The size is tested before the value is narrowed, or a large offset could wrap into
    // the module by chance.
    if (error.offset && *error.offset <= UINT32_MAX && module.contains(*error.offset, 1))
        address = uint32_t(*error.offset);
    // Works on a copy, from which a leading structure name is cut: for structure "Linkage" and
    // message "Linkage: too short", "too short" is left.
    std::string message = error.message;
    // The record goes in front of the message already.
    if (!error.structure.empty() && message.starts_with(error.structure + ": "))
        message.erase(0, error.structure.size() + 2);
    const std::string record = error.structure.empty() ? fallback : error.structure;
    findings.add(gauge, record, address, rule::readable, message);
}

// A gauge whose name could not be read is told by its place in the Linkage list, counted from 0.
std::string gauge_label(const UnreadableGauge& gauge) {
    return gauge.name.empty() ? "GaugeHeader[" + std::to_string(gauge.index) + "]" : gauge.name;
}

// Readable gauges come first and unreadable ones after them, so this is not always Linkage order.
std::string gauge_names(const ModuleRecords& records) {
    std::string names;
    for (const GaugeHeaderRecord& h : records.gauges)
        names += (names.empty() ? "" : ", ") + h.gauge_name;
    for (const UnreadableGauge& u : records.unreadable)
        names += (names.empty() ? "" : ", ") + gauge_label(u);
    return names;
}

// Says that a read-only module is checked without running it, and which of
// its gauges that is, when its records can be read.
void skip_for_read_only(const ModuleRecords* records, Findings& findings) {
    // `records` is null when the module's records could not be read; the note then gives the
    // reason alone, without a count or names.
    std::string reason = "not run: " + findings.module().not_run_reason();
    if (records) {
        const size_t count = records->gauges.size() + records->unreadable.size();
        reason += "; its " + std::to_string(count) + (count == 1 ? " gauge" : " gauges") + " (" +
                  gauge_names(*records) + ") checked from their records alone";
    }
    findings.skip("", "", {}, {rule::no_imports}, reason);
}

// Checks the header and elements first, which takes no module code, then obtains the MouseRect
// list. Each early return stands for a list that cannot be had, and leaves a note or a violation
// saying why.
void check_gauge(const LoadedModule& module, const GaugeHeaderRecord& header, Findings& findings) {
    check_gauge_records(header, findings);
    if (!header.known_layout()) {
        findings.skip(header.gauge_name, "GaugeHeader", header.address,
                      {rule::reserved_zero, rule::host_fields, rule::functions, rule::rect_list,
                       rule::rect_nesting, rule::rect_action, rule::rect_fields, rule::help_id},
                      unread_part(header) +
                          ", so the rest of the header and a MouseRect list "
                          "are not checked");
        return;
    }
    if (header.is_layout_610()) {
        if (!module.runnable()) {
            findings.skip(header.gauge_name, "", {}, kRectRules,
                          "a layout-610 gauge hands the host its MouseRect list from on_install, "
                          "module code, which is not run");
            return;
        }
        const uint32_t install = header.routine(layout::ClassicRoutine::install);
        // Tested before installed_mouse_rects, which needs on_install to run, so that a bad
        // pointer is reported as a broken rule and is not called.
        if (!is_code_address(module, install)) {
            findings.add(header.gauge_name, "GaugeHeader",
                         header.address + layout::routine_offset(layout::ClassicRoutine::install),
                         rule::rect_list,
                         "on_install cannot be run, so the gauge hands the host no MouseRect list");
            return;
        }
    } else if (header.mouse_rects_address == 0) {
        findings.add(header.gauge_name, "GaugeHeader", header.address + layout::header::mouse_rects,
                     rule::rect_list, "mouse_rects is null: the gauge has no MouseRect list");
        return;
    }
    // Reached by a layout-610 gauge of a runnable module or a layout-800 gauge with a list
    // address; the same call serves both.
    auto rects = installed_mouse_rects(module, header);
    if (!rects) {
        add_unreadable(findings, header.gauge_name, "MouseRect list", rects.error());
        return;
    }
    check_mouse_rects(header, *rects, findings);
}

}  // namespace

ModuleCheck check_module(const LoadedModule& module, CheckOptions options) {
    Findings findings(module, options.own_conventions);
    check_library_frame(findings);
    auto records = read_readable_records(module);
    // Said before the records are judged, so the note is given even when they could not be read.
    if (!module.runnable()) skip_for_read_only(records ? &*records : nullptr, findings);
    if (!records) {
        // The exports rule has said so when an export is missing.
        if (module.export_address("Linkage") && module.export_address("ImportTable"))
            add_unreadable(findings, "", "Linkage", records.error());
        // No gauge count is returned, which differs from a count of 0 for a module whose list was
        // read and is empty.
        return {findings.take(), findings.take_skipped(), std::nullopt};
    }
    check_module_records(*records, findings);
    // In Linkage order, the gauges that can be read and those that cannot.
    auto readable = records->gauges.begin();
    // Merges two lists back into one order. Unreadable gauges carry their index, while readable
    // ones are taken in turn: of three gauges with index 1 unreadable, 0 takes the first readable
    // one and 2 the second. This relies on `records->gauges` keeping Linkage order.
    for (size_t i = 0; i < records->linkage.gauges.size(); ++i) {
        auto unreadable = std::find_if(records->unreadable.begin(), records->unreadable.end(),
                                       [i](const UnreadableGauge& u) { return u.index == i; });
        if (unreadable != records->unreadable.end()) {
            add_unreadable(findings, gauge_label(*unreadable), "GaugeHeader", unreadable->error);
        } else if (readable != records->gauges.end()) {
            check_gauge(module, *readable++, findings);
        }
    }
    check_bitmaps(*records, findings);
    // The count is that of the Linkage list, so unreadable gauges are included.
    return {findings.take(), findings.take_skipped(), records->linkage.gauges.size()};
}

Violation unreadable_violation(const LoadedModule& module, const UnreadableGauge& gauge) {
    // Our own conventions are off, so front() relies on the readable rule being one of the host's
    // set; otherwise Findings would drop the violation and leave the list empty.
    Findings findings(module, false);
    add_unreadable(findings, gauge_label(gauge), "GaugeHeader", gauge.error);
    return findings.take().front();
}

// The gauge and the address are left out when there is none, as for a violation about the module
// as a whole.
std::string Violation::text() const {
    std::string line = file + ": ";
    if (!gauge.empty()) line += gauge + ": ";
    line += record;
    if (address) line += " @" + hex(*address);
    return line + ": error: " + message + " [" + rule + "]";
}

// Unlike a violation, a note may have no record either, and its address is shown only along with
// one.
std::string SkippedRules::text() const {
    std::string line = file + ": ";
    if (!gauge.empty()) line += gauge + ": ";
    if (!record.empty()) line += record + (address ? " @" + hex(*address) : "") + ": ";
    line += "note: not checked:";
    for (size_t i = 0; i < rules.size(); ++i) line += (i ? ", " : " ") + std::string(rules[i]);
    return line + (rules.empty() ? " " : ": ") + reason;
}

}  // namespace host
