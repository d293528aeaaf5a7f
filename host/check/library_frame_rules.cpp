// The library around the records: what it exports, that it imports
// nothing, and its version resource.
#include <algorithm>

#include "check/rule_steps.h"
#include "check/rules.h"
#include "records/module_resources.h"

namespace host {
namespace {

// Used both ways: an export outside this list is reported, and so is a name on it that the module
// does not export.
constexpr std::string_view kExportNames[] = {"ImportTable", "Linkage"};

// The first pass looks for names that do not belong, the second takes each required name and
// checks where it lies. A missing name has no address, so its remaining checks are passed over.
void check_exports(Findings& findings) {
    const LoadedModule& module = findings.module();
    std::vector<std::string> names = module.export_names();
    for (const std::string& name : names) {
        if (std::find(std::begin(kExportNames), std::end(kExportNames), name) ==
            std::end(kExportNames))
            findings.add("", "Exports", {}, rule::exports,
                         "exports \"" + name +
                             "\"; a gauge module exports only Linkage and "
                             "ImportTable");
    }
    for (std::string_view wanted : kExportNames) {
        const std::string name(wanted);
        auto address = module.export_address(name);
        if (!address) {
            findings.add("", "Exports", {}, rule::exports, "does not export " + name);
            continue;
        }
        // names keeps repeated entries, which is what lets the count exceed one.
        if (std::count(names.begin(), names.end(), name) > 1)
            findings.add("", "Exports", *address, rule::exports, "exports " + name + " twice");
        const Section* home = section_of(module, *address);
        // The tests form a chain, so one export gets at most one finding about its place. An
        // executable section is reported as such even if it is not writable either.
        if (!home) {
            findings.add("", name, *address, rule::exports, name + " lies in no section");
        } else if (home->characteristics & kSectionExecute) {
            findings.add("", name, *address, rule::exports,
                         name + " lies in code section " + home->name + ", not in data");
        } else if (!(home->characteristics & kSectionWrite)) {
            findings.add("", name, *address, rule::exports,
                         name + " lies in section " + home->name +
                             ", which is not writable: the host writes into it");
        }
    }
}

// A module that imports libraries is read, not run: check_module says so
// instead of holding its imports against it.
void check_imports(Findings& findings) {
    if (!findings.module().runnable()) return;
    const DataDirectory& imports = findings.module().headers().directories[kImportDirectory];
    // An empty directory has both fields 0, so either one being nonzero is enough for a finding.
    if (imports.rva != 0 || imports.size != 0)
        findings.add("", "Imports", {}, rule::no_imports,
                     "the import directory is not empty (rva " + hex(imports.rva) + ", size " +
                         hex(imports.size) + ")");
}

// Writes language and code page as four lowercase hex digits each, highest digit first. Language
// 0x0409 with code page 0x04b0 (1200) gives "040904b0". The keys of string_tables must have the
// same form for the lookup to match.
std::string table_key(const Translation& t) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string key;
    for (uint32_t word : {uint32_t(t.language), uint32_t(t.code_page)})
        for (int shift = 12; shift >= 0; shift -= 4) key += kDigits[(word >> shift) & 0xF];
    return key;
}

void check_version(Findings& findings) {
    auto version = read_version_info(findings.module());
    // Without a readable version resource there are no translations to compare, so the reader's
    // own message is the single finding.
    if (!version) {
        findings.add("", "VersionInfo", {}, rule::version_resource, version.error().message);
        return;
    }
    // The loop below finds nothing to report in an empty list, so that case needs its own finding.
    if (version->translations.empty())
        findings.add("", "VersionInfo", {}, rule::version_resource,
                     "the version resource lists no translation");
    for (const Translation& t : version->translations) {
        if (!version->string_tables.count(table_key(t)))
            findings.add("", "VersionInfo", {}, rule::version_resource,
                         "no string table " + table_key(t) + " for the translation it lists");
    }
}

}  // namespace

// The three checks do not depend on one another: each adds to the same Findings, and a finding in
// one does not stop the next.
void check_library_frame(Findings& findings) {
    check_exports(findings);
    check_imports(findings);
    check_version(findings);
}

}  // namespace host
