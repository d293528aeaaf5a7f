#include "check/module_check.h"

#include <regex>

#include "runtime/installed_mouse_rects.h"
#include "check/rule_steps.h"
#include "check/rules.h"
#include "check/violation.h"
#include "records/record_lists.h"

namespace host {
namespace {

// The reader's messages name addresses of this process; a checker's output
// should read the same on every run, so they are told as the module's own.
std::string with_module_addresses(const LoadedModule& module, const std::string& text) {
    static const std::regex kHex("0x[0-9a-f]+");
    std::string out;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), kHex), end; it != end; ++it) {
        out.append(last, text.cbegin() + it->position());
        const uint64_t value = std::stoull(it->str(), nullptr, 16);
        // The end of the image's range reads as the module's own end too.
        const bool inside = value >= module.base() && value <= module.base() + module.image_size();
        out += inside ? hex(value - module.base() + module.preferred_base()) : it->str();
        last = text.cbegin() + it->position() + it->length();
    }
    out.append(last, text.cend());
    return out;
}

void add_unreadable(Findings& findings, const std::string& gauge, const std::string& fallback,
                    const Error& error) {
    const LoadedModule& module = findings.module();
    std::optional<uint32_t> address;
    if (error.offset && *error.offset <= UINT32_MAX && module.contains(*error.offset, 1))
        address = uint32_t(*error.offset);
    std::string message = error.message;
    // The record goes in front of the message already.
    if (!error.structure.empty() && message.starts_with(error.structure + ": "))
        message.erase(0, error.structure.size() + 2);
    const std::string record =
        error.structure.empty() ? fallback : with_module_addresses(module, error.structure);
    findings.add(gauge, record, address, rule::readable, with_module_addresses(module, message));
}

// The records cannot all be read. Read the gauges one by one, so that the
// finding names the gauge whose records are damaged.
void report_unreadable_records(const Error& whole, Findings& findings) {
    const LoadedModule& module = findings.module();
    const size_t before = findings.count();
    auto linkage = module.export_address("Linkage");
    if (!linkage) return;  // the exports rule has said so
    ImageMemory memory(module.range());
    auto gauges = read_pointer_list(memory, *linkage + layout::linkage::gauges, "Linkage gauges",
                                    layout::header::size_610);
    if (gauges) {
        for (size_t i = 0; i < gauges->size(); ++i) {
            const uint32_t header = (*gauges)[i];
            auto record = read_gauge_header(module.range(), header);
            if (record) continue;
            auto name = memory.c_string(memory.word(header + layout::header::gauge_name), "name");
            add_unreadable(findings, name ? *name : "GaugeHeader[" + std::to_string(i) + "]",
                           "GaugeHeader", record.error());
        }
    }
    if (findings.count() == before) add_unreadable(findings, "", "Linkage", whole);
}

void check_gauge(const LoadedModule& module, const GaugeHeaderRecord& header, Findings& findings) {
    check_gauge_records(header, findings);
    if (!header.is_layout_800()) {
        const uint32_t install = header.routine(layout::ClassicRoutine::install);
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
    auto rects = installed_mouse_rects(module, header);
    if (!rects) {
        add_unreadable(findings, header.gauge_name, "MouseRect list", rects.error());
        return;
    }
    check_mouse_rects(header, *rects, findings);
}

}  // namespace

std::vector<Violation> check_module(const LoadedModule& module) {
    Findings findings(module);
    check_library_frame(findings);
    auto records = read_module_records(module);
    if (!records) {
        report_unreadable_records(records.error(), findings);
        return findings.take();
    }
    check_module_records(*records, findings);
    for (const GaugeHeaderRecord& header : records->gauges) check_gauge(module, header, findings);
    check_bitmaps(*records, findings);
    return findings.take();
}

std::string Violation::text() const {
    std::string line = file + ": ";
    if (!gauge.empty()) line += gauge + ": ";
    line += record;
    if (address) line += " @" + hex(*address);
    return line + ": error: " + message + " [" + rule + "]";
}

}  // namespace host
