// From the exports to the gauge headers: ModuleLinkage, HostImportTable and
// each GaugeHeader with its name, elements and (layout 800) mouse list.
//
// A header is read as the host reads it: the fields of its layout, and of
// the reserved bytes after them no more than lie before the next record of
// the module, since an older module's header may be shorter than its
// layout and the bytes after it belong to other records. Of element_list
// only the first entry is read: the gauge's element tree starts there, and
// the host reads no further entry.
#include <algorithm>
#include <set>

#include "records/gauge_records.h"
#include "records/record_lists.h"

namespace host {
namespace {

namespace hd = layout::header;

Result<LinkageRecord> read_linkage(const ImageMemory& m, uint32_t address, RecordBudget& budget) {
    namespace lk = layout::linkage;
    if (auto s = m.require(address, lk::gauges + 4, m.record_at("ModuleLinkage", address)); !s)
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
        read_pointer_list(m, address + lk::gauges, std::nullopt,
                          m.field_of("ModuleLinkage", address, "gauges"), hd::common_size, budget);
    if (!gauges) return gauges.error();
    r.gauges = std::move(*gauges);
    return r;
}

Result<ImportTableRecord> read_import_table(const ImageMemory& m, uint32_t address) {
    namespace it = layout::import_table;
    ImportTableRecord r{.address = address};
    for (uint64_t at = address;; at += it::entry_size) {
        std::string what =
            m.record_at("HostImportTable", address) + " entry " + std::to_string(r.entries.size());
        if (auto s = m.require(at, it::entry_size, what); !s) return s.error();
        if (r.entries.size() == limits::kImportEntries)
            return m.error_at(what, uint32_t(at),
                              m.record_at("HostImportTable", address) +
                                  ": no entry with entry_id 0 ends the table within " +
                                  std::to_string(limits::kImportEntries) + " entries");
        uint32_t a = uint32_t(at);
        r.entries.push_back({a, m.word(a + it::entry_id), m.word(a + it::table)});
        if (r.entries.back().entry_id == 0) return r;
    }
}

// The header's size in its layout, and how much of it the host must read:
// the whole record of a layout it knows, the bytes every layout shares of
// any other.
uint32_t layout_size(uint32_t header_version) {
    if (header_version == hd::version_610) return hd::size_610;
    if (header_version == hd::version_800) return hd::size_800;
    return hd::common_size;
}
uint32_t fields_size(uint32_t header_version) {
    if (header_version == hd::version_800) return hd::fields_800;
    return hd::fields_610;
}

// The name of the header at `address`, if that much of it can be read.
std::string readable_name(const ImageMemory& m, uint32_t address) {
    if (!m.range().contains(address, hd::common_size)) return "";
    auto name = m.c_string(address + hd::gauge_name, "gauge_name", limits::kNameBytes);
    return name ? *name : "";
}

// Where a record of the module begins, and what it is, for the header
// before it to end there.
struct RecordStart {
    uint32_t address;
    const char* record;
};

void element_starts(const std::vector<ElementRecord>& elements, std::vector<RecordStart>& starts) {
    for (const ElementRecord& e : elements) {
        starts.push_back({e.address, e.is_needle()         ? "NeedleElement"
                                     : e.is_static_image() ? "StaticImageElement"
                                                           : "ElementHeader"});
        if (e.next_elements) starts.push_back({e.next_elements, "element list"});
        if (e.failures) starts.push_back({e.failures, "failure list"});
        if (e.calibration_count) starts.push_back({e.calibration, "calibration table"});
        element_starts(e.children, starts);
    }
}

// The records a header leads to.
void gauge_starts(const GaugeHeaderRecord& h, std::vector<RecordStart>& starts) {
    starts.push_back({h.address, "GaugeHeader"});
    starts.push_back({h.gauge_name_address, "gauge name"});
    if (h.element_list) starts.push_back({h.element_list, "element list"});
    if (!h.mouse_rects.empty()) starts.push_back({h.mouse_rects_address, "MouseRect list"});
    element_starts(h.elements, starts);
}

void sort_starts(std::vector<RecordStart>& starts) {
    std::sort(starts.begin(), starts.end(),
              [](const RecordStart& a, const RecordStart& b) { return a.address < b.address; });
}

// Ends the header's bytes where the first record after it begins (of
// `starts`, in address order), or the image ends, if that comes before its
// layout's end; never within the fields the host reads.
void fit_header(const ImageMemory& m, GaugeHeaderRecord& h,
                const std::vector<RecordStart>& starts) {
    const uint32_t whole = layout_size(h.header_version);
    const uint64_t image_end = uint64_t(m.range().base) + m.range().size;
    uint64_t end = std::min<uint64_t>(uint64_t(h.address) + whole, image_end);
    std::string ends_at = end < uint64_t(h.address) + whole ? "the end of the image" : "";
    auto next = std::upper_bound(
        starts.begin(), starts.end(), h.address,
        [](uint32_t address, const RecordStart& start) { return address < start.address; });
    if (next != starts.end() && next->address < end) {
        end = next->address;
        ends_at = m.record_at(next->record, next->address);
    }
    end = std::max<uint64_t>(end, uint64_t(h.address) + fields_size(h.header_version));
    if (end >= uint64_t(h.address) + whole) return;
    if (end < uint64_t(h.address) + h.bytes.size()) h.bytes.resize(size_t(end - h.address));
    h.ends_at = std::move(ends_at);
}

// The gauge's element tree: the first entry of its element_list.
Status read_first_element(const ImageMemory& m, GaugeHeaderRecord& h, const std::string& name,
                          RecordBudget& budget) {
    const std::string list = name + " field element_list";
    if (auto s = m.require_pointer(h.element_list, 4, list, h.address + hd::element_list); !s)
        return s;
    const uint32_t first = m.word(h.element_list);
    if (m.range().contains(uint64_t(h.element_list) + 4, 4))
        h.element_list_next = m.word(h.element_list + 4);
    if (first == 0) return {};
    const std::string entry = list + " entry 0";
    if (auto s = budget.take(m, h.element_list, entry); !s) return s;
    if (auto s = m.require_pointer(first, layout::element::header_size, entry, h.element_list); !s)
        return s;
    auto tree = read_element_trees(m.range(), {first}, h.header_version, list, budget);
    if (!tree) return tree.error();
    h.elements = std::move(*tree);
    return {};
}

}  // namespace

Result<GaugeHeaderRecord> read_gauge_header(const ImageRange& image, uint32_t address,
                                            RecordBudget& budget) {
    ImageMemory m(image);
    std::string name = m.record_at("GaugeHeader", address);
    if (auto s = m.require(address, hd::common_size, name); !s) return s.error();
    if (auto s = budget.take(m, address, name); !s) return s.error();
    GaugeHeaderRecord h{.address = address, .header_version = m.word(address)};
    if (auto s = m.require(address, fields_size(h.header_version), name); !s) return s.error();
    const uint64_t image_end = uint64_t(image.base) + image.size;
    h.bytes = m.bytes(
        address, uint32_t(std::min<uint64_t>(layout_size(h.header_version), image_end - address)));
    h.gauge_name_address = m.word(address + hd::gauge_name);
    auto gauge_name =
        m.c_string(address + hd::gauge_name, m.field_of("GaugeHeader", address, "gauge_name"),
                   limits::kNameBytes);
    if (!gauge_name) return gauge_name.error();
    h.gauge_name = std::move(*gauge_name);
    name = "GaugeHeader \"" + h.gauge_name + "\" " + m.address_text(address);
    h.element_list = m.word(address + hd::element_list);
    for (size_t i = 0; i < h.routines.size(); ++i)
        h.routines[i] = m.word(address + hd::routines + 4 * uint32_t(i));
    h.nominal_size = m.word(address + hd::nominal_size);
    if (h.element_list != 0) {
        if (auto s = read_first_element(m, h, name, budget); !s) return s.error();
    }
    if (h.is_layout_800()) {
        h.mouse_rects_address = m.word(address + hd::mouse_rects);
        h.service_callback = m.word(address + hd::service_callback);
        h.user_data = m.word(address + hd::user_data);
        h.parameters = m.word(address + hd::parameters);
        if (h.mouse_rects_address != 0) {
            if (auto s = m.require_pointer(h.mouse_rects_address, layout::mouse_rect::size,
                                           name + " field mouse_rects", address + hd::mouse_rects);
                !s)
                return s.error();
            auto rects = read_mouse_rects(image, h.mouse_rects_address, budget);
            if (!rects) return rects.error();
            h.mouse_rects = std::move(*rects);
        }
    }
    std::vector<RecordStart> starts;
    gauge_starts(h, starts);
    sort_starts(starts);
    fit_header(m, h, starts);
    return h;
}

Result<GaugeHeaderRecord> read_gauge_header(const ImageRange& image, uint32_t address) {
    RecordBudget budget;
    return read_gauge_header(image, address, budget);
}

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
    for (size_t i = 0; i < records.linkage.gauges.size(); ++i) {
        const uint32_t header = records.linkage.gauges[i];
        // A header listed twice would be read, with all it leads to, once
        // for every time it is listed.
        Result<GaugeHeaderRecord> record =
            headers.insert(header).second
                ? read_gauge_header(image, header, budget)
                : Result<GaugeHeaderRecord>(m.error_at(
                      m.record_at("GaugeHeader", header), header,
                      m.record_at("GaugeHeader", header) + " is listed a second time, in " +
                          m.field_of("ModuleLinkage", linkage, "gauges") + " entry " +
                          std::to_string(i)));
        if (record)
            records.gauges.push_back(std::move(*record));
        else
            records.unreadable.push_back({i, header, readable_name(m, header), record.error()});
    }
    // Each header ends where any record of the module begins.
    std::vector<RecordStart> starts = {{linkage, "ModuleLinkage"},
                                       {import_table, "HostImportTable"}};
    for (uint32_t header : records.linkage.gauges) starts.push_back({header, "GaugeHeader"});
    for (const GaugeHeaderRecord& h : records.gauges) gauge_starts(h, starts);
    sort_starts(starts);
    for (GaugeHeaderRecord& h : records.gauges) fit_header(m, h, starts);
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

Status require_gauge_exports(const LoadedModule& module) {
    for (const char* name : {"Linkage", "ImportTable"}) {
        if (auto address = module.export_address(name); !address) {
            Error error = address.error();
            error.message = "not a gauge module: a Windows library that does not export " +
                            std::string(name) + ", as every gauge module does; " + error.message;
            return error;
        }
    }
    return {};
}

namespace {

template <class Read>
Result<ModuleRecords> read_from_exports(const LoadedModule& module, Read read) {
    if (auto exports = require_gauge_exports(module); !exports) return exports.error();
    return read(module.range(), *module.export_address("Linkage"),
                *module.export_address("ImportTable"));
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
