// From the exports to the gauge headers: ModuleLinkage, HostImportTable and
// each GaugeHeader with its name, elements and (layout 800) mouse list.
#include <set>

#include "records/gauge_records.h"
#include "records/record_lists.h"

namespace host {
namespace {

namespace hd = layout::header;

Result<LinkageRecord> read_linkage(const ImageMemory& m, uint32_t address, RecordBudget& budget) {
    namespace lk = layout::linkage;
    // The header list starts inside ModuleLinkage itself, at lk::gauges; the 4 adds its first
    // pointer to the fixed fields.
    if (auto s = m.require(address, lk::gauges + 4, record_at("ModuleLinkage", address)); !s)
        return s.error();
    LinkageRecord r{
        .address = address,
        .module_id = m.word(address + lk::module_id),
        .module_init = m.word(address + lk::module_init),
        .module_deinit = m.word(address + lk::module_deinit),
        .module_flags = m.word(address + lk::module_flags),
        .module_version = m.word(address + lk::module_version),
        .link_version = m.word(address + lk::link_version),
    };
    // Every header is at least as long as the bytes all layouts share.
    auto gauges =
        read_pointer_list(m, address + lk::gauges, field_of("ModuleLinkage", address, "gauges"),
                          hd::common_size, budget);
    if (!gauges) return gauges.error();
    r.gauges = std::move(*gauges);
    return r;
}

// Takes nothing from a budget; kImportEntries alone bounds the table.
Result<ImportTableRecord> read_import_table(const ImageMemory& m, uint32_t address) {
    namespace it = layout::import_table;
    ImportTableRecord r{.address = address};
    // 64 bits wide, as in the failure list, so that the step to the next entry cannot wrap.
    for (uint64_t at = address;; at += it::entry_size) {
        std::string what =
            record_at("HostImportTable", address) + " entry " + std::to_string(r.entries.size());
        if (auto s = m.require(at, it::entry_size, what); !s) return s.error();
        // The end entry counts towards this limit, because it is stored too: with a limit of 3 the
        // end must be among entries 0 to 2, and entry 3 is refused without being looked at.
        if (r.entries.size() == limits::kImportEntries)
            return m.error_at(what, uint32_t(at),
                              record_at("HostImportTable", address) +
                                  ": no entry with entry_id 0 ends the table within " +
                                  std::to_string(limits::kImportEntries) + " entries");
        uint32_t a = uint32_t(at);
        r.entries.push_back({a, m.word(a + it::entry_id), m.word(a + it::table)});
        if (r.entries.back().entry_id == 0) return r;
    }
}

// The header's size as the host reads it: the whole record of a layout it
// knows, the bytes every layout shares of any other.
uint32_t header_size(uint32_t header_version) {
    if (header_version == hd::version_610) return hd::size_610;
    if (header_version == hd::version_800) return hd::size_800;
    return hd::common_size;
}

// The name of the header at `address`, if that much of it can be read.
std::string readable_name(const ImageMemory& m, uint32_t address) {
    // Called for gauges that have already failed, so every problem here yields an empty name
    // instead of a second error. The range is tested first because the name's pointer is read from
    // the header.
    if (!m.range().contains(address, hd::common_size)) return "";
    auto name = m.c_string(m.word(address + hd::gauge_name), "gauge_name", limits::kNameBytes);
    return name ? *name : "";
}

}  // namespace

// Reads in two steps, the shared bytes and then the full size for the version found in them, and
// goes on to the name, elements and mouse list. All of these draw on the caller's budget, and the
// first failure ends the reading.
Result<GaugeHeaderRecord> read_gauge_header(const ImageRange& image, uint32_t address,
                                            RecordBudget& budget) {
    ImageMemory m(image);
    std::string name = record_at("GaugeHeader", address);
    if (auto s = m.require(address, hd::common_size, name); !s) return s.error();
    if (auto s = budget.take(m, address, name); !s) return s.error();
    // header_version is the header's first word, so it can be read before the layout is known.
    GaugeHeaderRecord h{.address = address, .header_version = m.word(address)};
    const uint32_t size = header_size(h.header_version);
    if (auto s = m.require(address, size, name); !s) return s.error();
    h.bytes = m.bytes(address, size);
    h.gauge_name_address = m.word(address + hd::gauge_name);
    auto gauge_name = m.c_string(
        h.gauge_name_address, field_of("GaugeHeader", address, "gauge_name"), limits::kNameBytes);
    if (!gauge_name) return gauge_name.error();
    h.gauge_name = std::move(*gauge_name);
    // From here on errors can give the gauge's name; the ones above had only the address.
    name = "GaugeHeader \"" + h.gauge_name + "\" " + hex(address);
    h.element_list = m.word(address + hd::element_list);
    // The routines are consecutive 4-byte words, so the last, index 6, lies at hd::routines + 24.
    for (size_t i = 0; i < h.routines.size(); ++i)
        h.routines[i] = m.word(address + hd::routines + 4 * uint32_t(i));
    h.nominal_size = m.word(address + hd::nominal_size);
    // A null list leaves `elements` empty and is no error.
    if (h.element_list != 0) {
        const std::string list_name = name + " field element_list";
        auto list =
            read_pointer_list(m, h.element_list, list_name, layout::element::header_size, budget);
        if (!list) return list.error();
        // The version goes along because it decides a static image's size. Each call starts a new
        // walk, so repeats are refused within one gauge, while two gauges may lead to the same
        // element.
        auto trees = read_element_trees(image, *list, h.header_version, list_name, budget);
        if (!trees) return trees.error();
        h.elements = std::move(*trees);
    }
    // For an unknown layout only common_size bytes have been required, so these fields must not be
    // read there; they keep their zeros.
    if (h.is_layout_800()) {
        h.mouse_rects_address = m.word(address + hd::mouse_rects);
        h.service_callback = m.word(address + hd::service_callback);
        h.user_data = m.word(address + hd::user_data);
        h.parameters = m.word(address + hd::parameters);
        if (h.mouse_rects_address != 0) {
            // Checked here, where the field's name and address are at hand for the message;
            // read_mouse_rects is given only the list's address.
            if (auto s = m.require_pointer(h.mouse_rects_address, layout::mouse_rect::size,
                                           name + " field mouse_rects", address + hd::mouse_rects);
                !s)
                return s.error();
            auto rects = read_mouse_rects(image, h.mouse_rects_address, budget);
            if (!rects) return rects.error();
            h.mouse_rects = std::move(*rects);
        }
    }
    return h;
}

Result<GaugeHeaderRecord> read_gauge_header(const ImageRange& image, uint32_t address) {
    RecordBudget budget;
    return read_gauge_header(image, address, budget);
}

// A failure in Linkage or ImportTable ends the reading, while one in a gauge is recorded and the
// loop goes on. A single budget runs through the list and all gauges, so what one gauge takes,
// even one that fails, is not there for the next.
Result<ModuleRecords> read_readable_records(const ImageRange& image, uint32_t linkage,
                                            uint32_t import_table) {
    ImageMemory m(image);
    RecordBudget budget;
    ModuleRecords records;
    auto linkage_record = read_linkage(m, linkage, budget);
    if (!linkage_record) return linkage_record.error();
    records.linkage = std::move(*linkage_record);
    auto imports = read_import_table(m, import_table);
    if (!imports) return imports.error();
    records.import_table = std::move(*imports);
    std::set<uint32_t> headers;
    // `i` is the place in Linkage's list, which can differ from the place in `gauges`: if entry 1
    // of three is unreadable, `gauges` holds entries 0 and 2 and the failure keeps index 1.
    for (size_t i = 0; i < records.linkage.gauges.size(); ++i) {
        const uint32_t header = records.linkage.gauges[i];
        // A header listed twice would be read, with all it leads to, once
        // for every time it is listed.
        Result<GaugeHeaderRecord> record =
            headers.insert(header).second
                ? read_gauge_header(image, header, budget)
                : Result<GaugeHeaderRecord>(m.error_at(
                      record_at("GaugeHeader", header), header,
                      record_at("GaugeHeader", header) + " is listed a second time, in " +
                          field_of("ModuleLinkage", linkage, "gauges") + " entry " +
                          std::to_string(i)));
        // A repeated header lands in `unreadable` under its own name, while a readable first
        // listing stays in `gauges`. find_gauge looks there first and so still finds it.
        if (record)
            records.gauges.push_back(std::move(*record));
        else
            records.unreadable.push_back({i, header, readable_name(m, header), record.error()});
    }
    return records;
}

// Reads every gauge before judging, then returns the error of the first unreadable one in Linkage
// order.
Result<ModuleRecords> read_module_records(const ImageRange& image, uint32_t linkage,
                                          uint32_t import_table) {
    auto records = read_readable_records(image, linkage, import_table);
    // A failed reading of Linkage or ImportTable skips this test and is passed on as it is.
    if (records && !records->unreadable.empty()) return records->unreadable.front().error;
    return records;
}

namespace {

// Resolves both exports before anything is read, so a module that lacks either fails with the
// lookup's error.
template <class Read>
Result<ModuleRecords> read_from_exports(const LoadedModule& module, Read read) {
    auto linkage = module.export_address("Linkage");
    if (!linkage) return linkage.error();
    auto import_table = module.export_address("ImportTable");
    if (!import_table) return import_table.error();
    return read(module.range(), *linkage, *import_table);
}

}  // namespace

Result<ModuleRecords> read_module_records(const LoadedModule& module) {
    // A lambda is needed because the name is overloaded, and `Read` could not be deduced from the
    // bare name. Its three arguments select the overload that takes an ImageRange.
    return read_from_exports(module, [](const ImageRange& image, uint32_t l, uint32_t t) {
        return read_module_records(image, l, t);
    });
}

Result<ModuleRecords> read_readable_records(const LoadedModule& module) {
    return read_from_exports(module, [](const ImageRange& image, uint32_t l, uint32_t t) {
        return read_readable_records(image, l, t);
    });
}

}  // namespace host
