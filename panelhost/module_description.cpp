#include "module_description.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "check/gauge_summary.h"
#include "check/image_places.h"
#include "check/module_check.h"
#include "records/calibration.h"
#include "records/module_resources.h"
#include "records/unread_parts.h"
#include "runtime/installed_mouse_rects.h"
#include "vocabulary/help_ids.h"
#include "vocabulary/host_events.h"
#include "vocabulary/value_tokens.h"

namespace panelhost {
namespace {

namespace layout = host::layout;

// Builds one record's description; addresses are given as loaded and told
// as the module's own.
class RecordDescription {
  public:
    RecordDescription(const host::LoadedModule& module, std::string record, uint32_t address,
                      uint32_t size)
        : module_(module), address_(address) {
        json_["record"] = std::move(record);
        json_["address"] = here(address);
        json_["file_offset"] = file_offset(address);
        json_["size"] = size;
        json_["fields"] = Json::object();
    }

    Json& field(const std::string& name, uint32_t offset, std::string type, Json value) {
        Json& f = json_["fields"][name];
        f["offset"] = offset;
        f["type"] = std::move(type);
        f["value"] = std::move(value);
        return f;
    }
    // A word as the file holds it, which it does not for a word the loader
    // relocated (image/image_range.h).
    void word(const std::string& name, uint32_t offset, uint32_t value) {
        field(name, offset, "word", held(offset, value));
    }
    void signed_word(const std::string& name, uint32_t offset, int32_t value) {
        field(name, offset, "int", value);
    }
    void f64(const std::string& name, uint32_t offset, double value) {
        field(name, offset, "f64", value);
    }
    void labelled(const std::string& name, uint32_t offset, uint32_t value, std::string label) {
        Json& f = field(name, offset, "word", held(offset, value));
        if (!label.empty()) f["label"] = std::move(label);
    }
    void point(const std::string& name, uint32_t offset, host::Point p) {
        field(name, offset, "point", Json{{"x", p.x}, {"y", p.y}});
    }
    void box(const std::string& name, uint32_t offset, host::Box b) {
        field(name, offset, "box",
              Json{{"x", b.x}, {"y", b.y}, {"width", b.width}, {"height", b.height}});
    }
    // A pointer: where it leads, or that it is null. Its value is told as
    // the file holds it (image/image_range.h).
    void pointer(const std::string& name, uint32_t offset, std::string type, uint32_t value,
                 std::string leads_to) {
        Json& f = field(name, offset, std::move(type), held(offset, value));
        f["leads_to"] = value == 0 ? "null" : std::move(leads_to);
    }
    void function(const std::string& name, uint32_t offset, uint32_t value) {
        std::string leads_to = "outside the image";
        if (const host::Section* s = host::section_of(module_, value))
            leads_to = std::string(host::is_code_address(module_, value) ? "code" : "data") +
                       " in " + s->name;
        pointer(name, offset, "function", value, leads_to);
    }
    void reserved(uint32_t from, uint32_t to, const std::vector<uint8_t>& bytes) {
        bool zero = true;
        for (uint32_t at = from; at < to && at < bytes.size(); ++at) zero = zero && bytes[at] == 0;
        json_["reserved"].push_back({{"offset", from}, {"size", to - from}, {"zero", zero}});
    }

    uint32_t here(uint32_t address) const { return module_.preferred_address(address); }
    // The word at `offset` of the record, which holds `value`, as the file holds it.
    uint32_t held(uint32_t offset, uint32_t value) const {
        return module_.range().as_in_file(address_ + offset, value);
    }
    Json file_offset(uint32_t address) const {
        auto offset = host::file_offset_of(module_, address);
        return offset ? Json(*offset) : Json(nullptr);
    }
    Json& json() { return json_; }

  private:
    const host::LoadedModule& module_;
    uint32_t address_;
    Json json_;
};

std::string quote_text(const std::string& text) {
    return "\"" + text + "\"";
}

std::string count_of(size_t n, const std::string& what) {
    if (n == 1) return "1 " + what;
    if (what.back() == 'y')
        return std::to_string(n) + " " + what.substr(0, what.size() - 1) + "ies";
    return std::to_string(n) + " " + what + "s";
}

Json image_json(const host::LoadedModule& m) {
    Json sections = Json::array();
    for (const host::Section& s : m.sections()) {
        sections.push_back({{"name", s.name},
                            {"address", m.preferred_base() + s.virtual_address},
                            {"size", s.virtual_size},
                            {"file_offset", s.raw_offset},
                            {"file_size", s.raw_size},
                            {"code", bool(s.characteristics & host::kSectionExecute)},
                            {"writable", bool(s.characteristics & host::kSectionWrite)}});
    }
    return {{"preferred_base", m.preferred_base()},
            {"size", m.image_size()},
            {"entry_point",
             m.entry_point() ? Json(m.preferred_address(m.entry_point())) : Json(nullptr)},
            {"sections", sections}};
}

Json exports_json(const host::LoadedModule& m) {
    Json exports = Json::array();
    for (const std::string& name : m.export_names()) {
        const uint32_t address = *m.export_address(name);
        auto offset = host::file_offset_of(m, address);
        exports.push_back({{"name", name},
                           {"address", m.preferred_address(address)},
                           {"file_offset", offset ? Json(*offset) : Json(nullptr)}});
    }
    return exports;
}

Json imports_json(const host::LoadedModule& m) {
    Json imports = Json::array();
    for (const host::ImportedLibrary& library : m.imports())
        imports.push_back({{"name", library.name}, {"functions", library.functions}});
    return imports;
}

Json linkage_json(const host::LoadedModule& m, const host::ModuleRecords& records) {
    namespace lk = layout::linkage;
    const host::LinkageRecord& l = records.linkage;
    const uint32_t list_words = uint32_t(l.gauges.size()) + 1;
    RecordDescription r(m, "ModuleLinkage", l.address, lk::gauges + 4 * list_words);
    r.word("module_id", lk::module_id, l.module_id);
    r.function("module_init", lk::module_init, l.module_init);
    r.function("module_deinit", lk::module_deinit, l.module_deinit);
    r.word("module_flags", lk::module_flags, l.module_flags);
    r.word("module_version", lk::module_version, l.module_version);
    r.word("link_version", lk::link_version, l.link_version);
    Json& gauges = r.field("gauges", lk::gauges, "list", Json::array());
    for (size_t i = 0; i < l.gauges.size(); ++i) {
        std::string leads_to = "GaugeHeader";
        for (const auto& h : records.gauges)
            if (h.address == l.gauges[i]) leads_to = "GaugeHeader " + quote_text(h.gauge_name);
        for (const auto& u : records.unreadable)
            if (u.index == i)
                leads_to = "GaugeHeader " + (u.name.empty() ? "" : quote_text(u.name) + " ") +
                           "(cannot be followed)";
        const uint32_t offset = lk::gauges + 4 * uint32_t(i);
        gauges["value"].push_back(
            {{"offset", offset}, {"address", r.held(offset, l.gauges[i])}, {"leads_to", leads_to}});
    }
    gauges["end_offset"] = lk::gauges + 4 * uint32_t(l.gauges.size());
    return r.json();
}

Json import_table_json(const host::LoadedModule& m, const host::ImportTableRecord& t) {
    namespace it = layout::import_table;
    RecordDescription r(m, "HostImportTable", t.address,
                        uint32_t(t.entries.size()) * it::entry_size);
    for (size_t i = 0; i < t.entries.size(); ++i) {
        const std::string prefix = "entries[" + std::to_string(i) + "].";
        const uint32_t at = uint32_t(i) * it::entry_size;
        const auto& e = t.entries[i];
        r.labelled(prefix + "entry_id", at + it::entry_id, e.entry_id,
                   e.entry_id == it::service_table_entry ? "the host's service table"
                   : e.entry_id == 0                     ? "end of the table"
                                                         : "");
        r.pointer(prefix + "table", at + it::table, "address", e.table,
                  "the host's table (filled at run time)");
    }
    return r.json();
}

// "airspeed (knots)"; nothing for a token the host has no name for.
std::string token_label(const host::vocabulary::ValueToken* token) {
    if (!token) return "";
    return std::string(token->name) + " (" + std::string(token->unit) + ")";
}

class GaugeDescriber {
  public:
    GaugeDescriber(const host::LoadedModule& m, const host::GaugeHeaderRecord& h) : m_(m), h_(h) {}

    host::Result<Json> describe() {
        Json gauge = {{"name", h_.gauge_name}, {"layout", h_.header_version}};
        auto summary = host::summarize_gauge(m_, h_);
        if (!summary) return summary.error();
        gauge["kind"] = std::string(host::kind_name(summary->kind));
        if (const std::string unread = host::unread_part(h_); !unread.empty())
            gauge["not_understood"] = unread;
        gauge["header"] = header_json();
        gauge["elements"] = Json::array();
        for (size_t i = 0; i < h_.elements.size(); ++i)
            gauge["elements"].push_back(element_json(h_.elements[i], std::to_string(i)));
        if (!h_.known_layout()) {
            gauge["mouse_rects"] = unread_rects_json(nullptr, host::unread_part(h_));
        } else if (h_.is_layout_610() && !m_.runnable()) {
            gauge["mouse_rects"] = unread_rects_json(
                "install", "on_install hands the list over, and the module is not run: " +
                               m_.not_run_reason());
        } else {
            auto rects = host::installed_mouse_rects(m_, h_);
            if (!rects) return rects.error();
            gauge["mouse_rects"] = rects_json(*rects);
        }
        return gauge;
    }

  private:
    std::string element_list_text(const std::vector<host::ElementRecord>& elements) {
        return "element list of " + count_of(elements.size(), "element");
    }

    // The host reads element_list's first entry alone.
    std::string first_element_text() {
        if (h_.elements.empty()) return "element list whose first entry is null: no element";
        std::string text = "element list; the host reads its first entry, the element tree";
        if (h_.element_list_next && *h_.element_list_next == 0) text += ", and a null ends it";
        return text;
    }

    Json header_json() {
        namespace hd = layout::header;
        const bool v800 = h_.is_layout_800();
        RecordDescription r(m_, "GaugeHeader", h_.address, uint32_t(h_.bytes.size()));
        r.word("header_version", hd::header_version, h_.header_version);
        Json& name = r.field("gauge_name", hd::gauge_name, "address",
                             r.held(hd::gauge_name, h_.gauge_name_address));
        name["leads_to"] = quote_text(h_.gauge_name);
        r.pointer("element_list", hd::element_list, "list", h_.element_list, first_element_text());
        for (size_t i = 0; i < h_.routines.size(); ++i) {
            const auto routine = layout::ClassicRoutine(i);
            r.function(std::string(layout::routine_name(routine)), layout::routine_offset(routine),
                       h_.routines[i]);
        }
        r.reserved(40, 44, h_.bytes);
        r.word("nominal_size", hd::nominal_size, h_.nominal_size);
        if (!h_.known_layout()) {
            r.json()["not_understood"] = host::unread_part(h_);
            return r.json();
        }
        // A layout-610 header may end within its reserved bytes (never
        // within its fields); one of layout 800 only after its fields.
        const uint32_t size = uint32_t(h_.bytes.size());
        r.reserved(48, v800 ? 80 : std::min<uint32_t>(80, size), h_.bytes);
        if (v800) {
            r.pointer("mouse_rects", hd::mouse_rects, "list", h_.mouse_rects_address,
                      "MouseRect list of " + count_of(h_.mouse_rects.size(), "entry"));
            r.function("service_callback", hd::service_callback, h_.service_callback);
            r.word("user_data", hd::user_data, h_.user_data);
            r.pointer("parameters", hd::parameters, "address", h_.parameters,
                      "the instance's parameter string (filled by the host)");
            r.reserved(hd::fields_800, size, h_.bytes);
        } else if (size > 80) {
            r.reserved(80, size, h_.bytes);
        }
        if (!h_.ends_at.empty()) r.json()["ends_at"] = h_.ends_at;
        return r.json();
    }

    Json element_json(const host::ElementRecord& e, const std::string& path) {
        namespace el = layout::element;
        const std::string record = e.is_needle()         ? "NeedleElement"
                                   : e.is_static_image() ? "StaticImageElement"
                                                         : "ElementHeader";
        RecordDescription r(m_, record, e.address, uint32_t(e.bytes.size()));
        r.json()["path"] = path;
        r.labelled("element_kind", el::element_kind, e.element_kind,
                   e.is_needle()         ? "needle"
                   : e.is_static_image() ? "static image"
                                         : "");
        r.word("resource_id", el::resource_id, e.resource_id);
        r.point("position", el::position, e.position);
        r.point("host_xy", el::host_xy, e.host_xy);
        r.point("pivot", el::pivot, e.pivot);
        r.pointer("gauge", el::gauge, "address", e.gauge,
                  e.gauge == h_.address ? "GaugeHeader " + quote_text(h_.gauge_name)
                                        : "not this gauge's header");
        r.pointer("host_link", el::host_link, "address", e.host_link, "the host's");
        r.pointer("next_elements", el::next_elements, "list", e.next_elements,
                  element_list_text(e.children));
        r.pointer("failures", el::failures, "address", e.failures,
                  "failure list of " + count_of(e.failure_bindings.size(), "binding"));
        r.labelled("image_flags", el::image_flags, e.image_flags,
                   e.image_flags & 1 ? "transparency: pure black is not drawn" : "");
        r.reserved(52, el::header_size, e.bytes);
        if (e.is_needle()) {
            needle_fields(r, e);
        } else if (e.is_static_image()) {
            r.pointer("image_record", layout::static_image::image_record, "address", e.image_record,
                      "the host's bitmap record");
            r.reserved(64, uint32_t(e.bytes.size()), e.bytes);
        } else {
            r.json()["not_understood"] = host::unread_part(e);
        }
        Json& j = r.json();
        auto bitmap = host::read_bitmap_resource(m_, e.resource_id);
        if (bitmap)
            j["bitmap"] = {
                {"id", e.resource_id}, {"width", bitmap->width()}, {"height", bitmap->height()}};
        else if (m_.find_resource(host::kResourceBitmap, e.resource_id))
            j["bitmap"] = {{"id", e.resource_id}, {"error", bitmap.error().message}};
        else
            j["bitmap"] = nullptr;
        if (e.failures != 0) {
            Json bindings = Json::array();
            for (size_t i = 0; i < e.failure_bindings.size(); ++i) {
                const auto& b = e.failure_bindings[i];
                bindings.push_back({{"index", i},
                                    {"address", r.here(b.address)},
                                    {"failure_key", b.failure_key},
                                    {"action", b.action}});
            }
            j["failure_list"] = {{"address", r.here(e.failures)}, {"bindings", bindings}};
        } else {
            j["failure_list"] = nullptr;
        }
        j["children"] = Json::array();
        for (size_t i = 0; i < e.children.size(); ++i)
            j["children"].push_back(element_json(e.children[i], path + "." + std::to_string(i)));
        return j;
    }

    void needle_fields(RecordDescription& r, const host::ElementRecord& e) {
        namespace nd = layout::needle;
        namespace vs = layout::value_source;
        const auto* token = host::vocabulary::find_value_token(e.source.token);
        Json& t = r.field("source.token", nd::source + vs::token, "word", e.source.token);
        if (token) {
            t["label"] = token_label(token);
            t["value_name"] = std::string(token->name);
        }
        r.word("source.host_word_a", nd::source + vs::host_word_a, e.source.host_word_a);
        r.word("source.host_word_b", nd::source + vs::host_word_b, e.source.host_word_b);
        r.f64("source.value", nd::source + vs::value, e.source.value);
        r.f64("source.host_value", nd::source + vs::host_value, e.source.host_value);
        r.function("source_callback", nd::source_callback, e.source_callback);
        r.reserved(92, nd::calibration, e.bytes);
        r.pointer("calibration", nd::calibration, "address", e.calibration,
                  "calibration table of " + count_of(e.calibration_points.size(), "point"));
        r.word("calibration_count", nd::calibration_count, e.calibration_count);
        r.signed_word("needle_rate", nd::needle_rate, e.needle_rate);
        r.reserved(124, nd::size, e.bytes);
        const std::vector<double> directions =
            host::calibration_directions(e.calibration_points, e.position);
        Json points = Json::array();
        for (size_t i = 0; i < e.calibration_points.size(); ++i) {
            const auto& p = e.calibration_points[i];
            points.push_back({{"index", i},
                              {"address", r.here(p.address)},
                              {"file_offset", r.file_offset(p.address)},
                              {"x", p.x},
                              {"y", p.y},
                              {"value", p.value},
                              {"host_f64", p.host_f64},
                              {"direction", host::direction_to(e.position, {p.x, p.y})},
                              {"unwrapped_direction", directions[i]}});
        }
        r.json()["calibration_points"] = points;
    }

    // A list that is not read, and why.
    Json unread_rects_json(const char* source, std::string why) {
        return {{"source", source ? Json(source) : Json(nullptr)},
                {"address", nullptr},
                {"entries", Json::array()},
                {"not_read", std::move(why)}};
    }

    Json rects_json(const std::vector<host::MouseRectRecord>& rects) {
        namespace mr = layout::mouse_rect;
        static const char* kKinds[] = {"end", "parent", "child", "close"};
        Json list = {{"source", h_.is_layout_800() ? "header" : "install"},
                     {"address", rects.empty() ? Json(nullptr)
                                               : Json(m_.preferred_address(rects.front().address))},
                     {"entries", Json::array()}};
        int depth = 0;
        for (size_t i = 0; i < rects.size(); ++i) {
            const host::MouseRectRecord& x = rects[i];
            if (x.rect_kind == mr::kind_close && depth > 0) --depth;
            RecordDescription r(m_, "MouseRect", x.address, mr::size);
            r.json()["index"] = i;
            r.json()["depth"] = depth;
            r.labelled("rect_kind", mr::rect_kind, x.rect_kind,
                       x.rect_kind <= mr::kind_close ? kKinds[x.rect_kind] : "");
            r.box("box", mr::box, x.box);
            r.signed_word("cursor", mr::cursor, x.cursor);
            r.labelled("help_id", mr::help_id, x.help_id,
                       x.help_id ? host::vocabulary::help_id_label(x.help_id) : "");
            r.word("click_flags", mr::click_flags, x.click_flags);
            r.labelled("event_id", mr::event_id, x.event_id,
                       x.event_id ? host::vocabulary::event_label(x.event_id) : "");
            r.function("click_fn", mr::click_fn, x.click_fn);
            r.word("rect_data", mr::rect_data, x.rect_data);
            if (!x.known_kind()) r.json()["not_understood"] = host::unread_part(x);
            list["entries"].push_back(r.json());
            if (x.rect_kind == mr::kind_parent) ++depth;
        }
        return list;
    }

    const host::LoadedModule& m_;
    const host::GaugeHeaderRecord& h_;
};

Json bitmaps_json(const host::LoadedModule& m) {
    Json bitmaps = Json::array();
    for (const host::ResourceEntry& e : m.resources()) {
        if (e.type != host::kResourceBitmap) continue;
        const uint32_t address = m.base() + e.rva;
        auto offset = host::file_offset_of(m, address);
        Json b = {{"id", e.id},
                  {"language", e.language},
                  {"address", m.preferred_address(address)},
                  {"file_offset", offset ? Json(*offset) : Json(nullptr)},
                  {"bytes", e.size}};
        auto dib = host::read_bitmap_resource(m, e.id);
        if (dib) {
            b["width"] = dib->width();
            b["height"] = dib->height();
            b["bits_per_pixel"] = dib->bits_per_pixel();
            b["palette_entries"] = dib->palette().size();
            b["bottom_up"] = dib->bottom_up();
        } else {
            b["error"] = dib.error().message;
        }
        bitmaps.push_back(b);
    }
    return bitmaps;
}

std::string version_text(const std::array<uint16_t, 4>& v) {
    return std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + "." +
           std::to_string(v[3]);
}

Json version_json(const host::LoadedModule& m) {
    auto version = host::read_version_info(m);
    if (!version) return {{"error", version.error().message}};
    Json translations = Json::array();
    for (const host::Translation& t : version->translations)
        translations.push_back({{"language", t.language}, {"code_page", t.code_page}});
    Json strings = Json::object();
    for (const auto& [table, entries] : version->string_tables)
        for (const auto& [key, value] : entries) strings[table][key] = value;
    return {{"file_version", version_text(version->file_version)},
            {"product_version", version_text(version->product_version)},
            {"translations", translations},
            {"strings", strings}};
}

// The value names of the tokens the module's needles read, once each.
void collect_value_names(const std::vector<host::ElementRecord>& elements, std::set<uint32_t>& seen,
                         Json& names) {
    for (const host::ElementRecord& e : elements) {
        if (e.is_needle() && seen.insert(e.source.token).second) {
            const auto* token = host::vocabulary::find_value_token(e.source.token);
            names.push_back({{"name", token ? Json(std::string(token->name)) : Json(nullptr)},
                             {"token", e.source.token},
                             {"unit", token ? Json(std::string(token->unit)) : Json(nullptr)}});
        }
        collect_value_names(e.children, seen, names);
    }
}

}  // namespace

host::Result<Json> describe_module(const host::LoadedModule& module,
                                   const host::ModuleRecords& records,
                                   const host::GaugeHeaderRecord* only_gauge) {
    Json d = {{"schema", "panelhost-inspect 1"}, {"file", module.file()}};
    d["runnable"] = module.runnable();
    d["not_run"] = module.runnable() ? Json(nullptr) : Json(module.not_run_reason());
    d["image"] = image_json(module);
    d["exports"] = exports_json(module);
    d["imports"] = imports_json(module);
    d["linkage"] = linkage_json(module, records);
    d["import_table"] = import_table_json(module, records.import_table);
    d["gauges"] = Json::array();
    std::set<uint32_t> seen;
    Json value_names = Json::array();
    for (const host::GaugeHeaderRecord& h : records.gauges) {
        if (only_gauge && only_gauge != &h) continue;
        auto gauge = GaugeDescriber(module, h).describe();
        if (!gauge) return gauge.error();
        d["gauges"].push_back(*gauge);
        collect_value_names(h.elements, seen, value_names);
    }
    d["unreadable"] = Json::array();
    for (const host::UnreadableGauge& u : records.unreadable) {
        if (only_gauge) break;
        const host::Violation v = host::unreadable_violation(module, u);
        d["unreadable"].push_back({{"index", u.index},
                                   {"name", u.name.empty() ? Json(nullptr) : Json(u.name)},
                                   {"address", module.preferred_address(u.address)},
                                   {"record", v.record},
                                   {"record_address", v.address ? Json(*v.address) : nullptr},
                                   {"file_offset", v.file_offset ? Json(*v.file_offset) : nullptr},
                                   {"message", v.message}});
    }
    d["bitmaps"] = bitmaps_json(module);
    d["version"] = version_json(module);
    d["value_names"] = value_names;
    return d;
}

Json describe_xml_module(const std::string& file, std::string_view kind,
                         const std::vector<std::string>& gauges) {
    Json d = {{"schema", "panelhost-inspect 1"},
              {"file", file},
              {"kind", std::string(kind)},
              {"runnable", false},
              {"not_run", "XML gauges are files the simulator reads, not code"},
              {"gauges", Json::array()}};
    for (const std::string& name : gauges) d["gauges"].push_back({{"name", name}});
    return d;
}

}  // namespace panelhost
