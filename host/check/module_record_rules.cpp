// The records of the module as a whole: Linkage, ImportTable and the names
// by which panel configurations find the gauges.
#include <set>

#include "check/rule_steps.h"
#include "check/rules.h"

namespace host {
namespace {

// The text of the `linkage` rule in check/rules.cpp quotes this value in words, so the two must
// change together.
constexpr uint32_t kModuleId = 0x13;

}  // namespace

// Findings are added and the run goes on, so one bad field does not hide the next. Findings about
// Linkage and ImportTable carry an empty gauge name, which marks them as the module's own.
void check_module_records(const ModuleRecords& records, Findings& findings) {
    const LinkageRecord& linkage = records.linkage;
    if (linkage.module_id != kModuleId)
        findings.add(
            "", "Linkage", linkage.address + layout::linkage::module_id, rule::linkage,
            "module_id is " +
                findings.word(linkage.address + layout::linkage::module_id, linkage.module_id) +
                ", not " + hex(kModuleId));
    if (linkage.gauges.empty())
        findings.add("", "Linkage", linkage.address + layout::linkage::gauges, rule::linkage,
                     "the gauges list is empty");
    struct Function {
        std::string_view field;
        uint32_t offset;
        uint32_t address;
    };
    // Each address travels with the offset of its field, so that the finding points at the field
    // itself rather than at the start of Linkage.
    for (const Function& f :
         {Function{"module_init", layout::linkage::module_init, linkage.module_init},
          Function{"module_deinit", layout::linkage::module_deinit, linkage.module_deinit}}) {
        if (!is_code_address(findings.module(), f.address))
            findings.add("", "Linkage", linkage.address + f.offset, rule::functions,
                         std::string(f.field) + " " +
                             findings.word(linkage.address + f.offset, f.address) +
                             " does not lead into a code section");
    }

    const ImportTableRecord& imports = records.import_table;
    // Set as soon as an entry has the right id, before its table is looked at: an entry whose
    // table is not null is reported under host_fields and not as missing besides.
    bool has_service_entry = false;
    for (size_t i = 0; i < imports.entries.size(); ++i) {
        const ImportEntryRecord& entry = imports.entries[i];
        if (entry.entry_id != layout::import_table::service_table_entry) continue;
        has_service_entry = true;
        if (entry.table != 0)
            findings.add(
                "", "ImportTable[" + std::to_string(i) + "]",
                entry.address + layout::import_table::table, rule::host_fields,
                "table is " +
                    findings.word(entry.address + layout::import_table::table, entry.table) +
                    ", not null: the host writes its service table here");
    }
    if (!has_service_entry)
        findings.add("", "ImportTable", imports.address, rule::import_table,
                     "no entry with entry_id 15, where the host would write its service table");

    // Names are compared exactly, case included. An empty name never enters the set, so two
    // nameless gauges give two findings of an empty name and none of a shared one. Three gauges of
    // one name give two findings, on the second and the third.
    std::set<std::string> names;
    for (const GaugeHeaderRecord& h : records.gauges) {
        if (h.gauge_name.empty())
            findings.add("", "GaugeHeader", h.address + layout::header::gauge_name,
                         rule::gauge_names, "the gauge has an empty name");
        else if (!names.insert(h.gauge_name).second)
            findings.add(h.gauge_name, "GaugeHeader", h.address + layout::header::gauge_name,
                         rule::gauge_names,
                         "a second gauge is named \"" + h.gauge_name +
                             "\"; panels could reach only the first");
    }
}

}  // namespace host
