/*
 * Turns a loaded module and the records read from it into plain description structs, with
 * addresses told at the module's preferred base and file offsets where there are any.
 * describe_module gathers the image, exports, imports, linkage and import table, then runs a
 * GaugeDescriber over each chosen gauge, and ends with the bitmaps and the version data.
 * GaugeDescriber walks the header, the element tree and the mouse rectangles, and fills their
 * records through a RecordBuilder, which converts addresses and relocated words. A gauge that
 * cannot be summarized, or whose rectangles cannot be had, ends the whole description with its
 * error, while an unreadable bitmap or version resource is noted in its own entry.
 */
#include "module_description.h"

#include <algorithm>
#include <set>
#include <span>

#include "check/gauge_summary.h"
#include "check/image_places.h"
#include "check/module_check.h"
#include "records/calibration.h"
#include "records/module_resources.h"
#include "records/record_layout.h"
#include "records/unread_parts.h"
#include "runtime/installed_mouse_rects.h"
#include "vocabulary/help_ids.h"
#include "vocabulary/host_events.h"
#include "vocabulary/value_tokens.h"

namespace panelhost {
namespace {

namespace layout = host::layout;

// An address without a place in the file gives an empty optional and not an error, so a record
// there can still be described.
std::optional<uint32_t> offset_in_file(const host::LoadedModule& module, uint32_t address) {
    auto offset = host::file_offset_of(module, address);
    return offset ? std::optional<uint32_t>(*offset) : std::nullopt;
}

// Builds one record's description; addresses are given as loaded and told
// as the module's own.
class RecordBuilder {
  public:
    // The address is the loaded one. Only references to the module and the bytes are kept, so both
    // must outlive the builder. The bytes serve reserved() alone; without them it reports no
    // range.
    RecordBuilder(const host::LoadedModule& module, std::string record, uint32_t address,
                  uint32_t size, const std::vector<uint8_t>* bytes = nullptr)
        : module_(module), address_(address), bytes_(bytes) {
        record_.record = std::move(record);
        record_.address = here(address);
        record_.file_offset = offset_in_file(module, address);
        record_.size = size;
    }

    // The offset counts from the start of the record. The returned reference holds only until the
    // next field is added, which may move the vector's storage, so a caller sets label or leads_to
    // at once.
    Field& field(std::string name, uint32_t offset, FieldType type, decltype(Field::value) value) {
        record_.fields.push_back(
            {.name = std::move(name), .offset = offset, .type = type, .value = std::move(value)});
        return record_.fields.back();
    }
    // A word as the file holds it, which it does not for a word the loader
    // relocated (image/image_range.h).
    void word(std::string name, uint32_t offset, uint32_t value) {
        field(std::move(name), offset, FieldType::word, held(offset, value));
    }
    // This and the helpers for doubles, points and boxes tell the value as given; held() works on
    // single 32-bit words, the ones that may carry a relocated address.
    void signed_word(std::string name, uint32_t offset, int32_t value) {
        field(std::move(name), offset, FieldType::int32, value);
    }
    void f64(std::string name, uint32_t offset, double value) {
        field(std::move(name), offset, FieldType::f64, value);
    }
    // An empty label leaves the field's label unset, so callers pass "" for a value they have no
    // words for.
    void labelled(std::string name, uint32_t offset, uint32_t value, std::string label) {
        Field& f = field(std::move(name), offset, FieldType::word, held(offset, value));
        if (!label.empty()) f.label = std::move(label);
    }
    void point(std::string name, uint32_t offset, host::Point p) {
        field(std::move(name), offset, FieldType::point, p);
    }
    void box(std::string name, uint32_t offset, host::Box b) {
        field(std::move(name), offset, FieldType::box, b);
    }
    // A pointer: where it leads, or that it is null. Its value is told as
    // the file holds it (image/image_range.h).
    void pointer(std::string name, uint32_t offset, FieldType type, uint32_t value,
                 std::string leads_to) {
        Field& f = field(std::move(name), offset, type, held(offset, value));
        // Null is judged on the value as loaded, and the caller's text is then dropped. Callers
        // can therefore pass text that would only suit a pointer that leads somewhere, such as a
        // list of 0 elements.
        f.leads_to = value == 0 ? "null" : std::move(leads_to);
    }
    // Tells a routine pointer by where it lands: "code in .text" for an address is_code_address
    // accepts, "data in" and the section's name for another address in a section, or "outside the
    // image". Whatever is found for 0, pointer() replaces it by "null".
    void function(std::string name, uint32_t offset, uint32_t value) {
        std::string leads_to = "outside the image";
        if (const host::Section* s = host::section_of(module_, value))
            leads_to = std::string(host::is_code_address(module_, value) ? "code" : "data") +
                       " in " + s->name;
        pointer(std::move(name), offset, FieldType::function, value, leads_to);
    }
    // The record layout's reserved ranges, as far as the record goes.
    void reserved(std::span<const layout::ReservedBytes> ranges) {
        const uint32_t size = bytes_ ? uint32_t(bytes_->size()) : 0;
        for (layout::ReservedBytes range : ranges) {
            // Ranges are cut to the bytes the record has: with 0x50 bytes, a range from 0x48 to
            // 0x60 is told as 8 bytes at 0x48, and one that starts at 0x50 is left out.
            const uint32_t to = std::min(range.to, size);
            if (to <= range.from) continue;
            // One nonzero byte makes the whole range count as not zero; which byte it was is not
            // kept.
            bool zero = true;
            for (uint32_t at = range.from; at < to; ++at) zero = zero && (*bytes_)[at] == 0;
            record_.reserved.push_back(
                {.offset = range.from, .size = to - range.from, .zero = zero});
        }
    }

    // For the address of a record itself. A word stored inside a record goes through held()
    // instead, because whether it was relocated has to be looked up.
    uint32_t here(uint32_t address) const { return module_.preferred_address(address); }
    // The word at `offset` of the record, which holds `value`, as the file holds it.
    uint32_t held(uint32_t offset, uint32_t value) const {
        // The lookup goes by the word's own loaded address, since relocation depends on where a
        // word lies and not on its value: a plain number that happens to look like an address must
        // stay as it is.
        return module_.range().as_in_file(address_ + offset, value);
    }
    RecordDescription& record() { return record_; }
    // Moves the record out, so this must be the last call on the builder.
    RecordDescription take() { return std::move(record_); }

  private:
    const host::LoadedModule& module_;
    uint32_t address_;
    const std::vector<uint8_t>* bytes_;
    RecordDescription record_;
};

std::string quote_text(const std::string& text) {
    return "\"" + text + "\"";
}

// Makes the plural from the last letter: 2 and "entry" give "2 entries", 0 and "element" give "0
// elements". The word must not be empty, since its last letter is read for every count but 1.
std::string count_of(size_t n, const std::string& what) {
    if (n == 1) return "1 " + what;
    if (what.back() == 'y')
        return std::to_string(n) + " " + what.substr(0, what.size() - 1) + "ies";
    return std::to_string(n) + " " + what + "s";
}

ImageDescription image_of(const host::LoadedModule& m) {
    ImageDescription image{.preferred_base = m.preferred_base(), .size = m.image_size()};
    // Without an entry point the field stays unset; converting the 0 would give something that
    // looks like a real address.
    if (m.entry_point()) image.entry_point = m.preferred_address(m.entry_point());
    // These addresses start from the preferred base already and need no conversion. Size in memory
    // and size in the file are both kept, because a section may be larger in memory than in the
    // file.
    for (const host::Section& s : m.sections())
        image.sections.push_back({.name = s.name,
                                  .address = m.preferred_base() + s.virtual_address,
                                  .size = s.virtual_size,
                                  .file_offset = s.raw_offset,
                                  .file_size = s.raw_size,
                                  .code = bool(s.characteristics & host::kSectionExecute),
                                  .writable = bool(s.characteristics & host::kSectionWrite)});
    return image;
}

std::vector<ExportDescription> exports_of(const host::LoadedModule& m) {
    std::vector<ExportDescription> exports;
    for (const std::string& name : m.export_names()) {
        // The dereference relies on export_address() finding each name that export_names() of the
        // same module gives.
        const uint32_t address = *m.export_address(name);
        exports.push_back({name, m.preferred_address(address), offset_in_file(m, address)});
    }
    return exports;
}

std::vector<ImportDescription> imports_of(const host::LoadedModule& m) {
    std::vector<ImportDescription> imports;
    for (const host::ImportedLibrary& library : m.imports())
        imports.push_back({library.name, library.functions});
    return imports;
}

RecordDescription linkage_of(const host::LoadedModule& m, const host::ModuleRecords& records) {
    namespace lk = layout::linkage;
    const host::LinkageRecord& l = records.linkage;
    // One word more than there are gauges, for the null that ends the list: 3 gauges make 4 words,
    // so the record's size is the offset of the list plus 16.
    const uint32_t list_words = uint32_t(l.gauges.size()) + 1;
    RecordBuilder r(m, "ModuleLinkage", l.address, lk::gauges + 4 * list_words);
    r.word("module_id", lk::module_id, l.module_id);
    r.function("module_init", lk::module_init, l.module_init);
    r.function("module_deinit", lk::module_deinit, l.module_deinit);
    r.word("module_flags", lk::module_flags, l.module_flags);
    r.word("module_version", lk::module_version, l.module_version);
    r.word("link_version", lk::link_version, l.link_version);
    std::vector<ListEntry> entries;
    for (size_t i = 0; i < l.gauges.size(); ++i) {
        std::string leads_to = "GaugeHeader";
        // Names the entry by comparing loaded addresses with the headers that were read. An entry
        // that matches none keeps the bare "GaugeHeader".
        for (const auto& h : records.gauges)
            if (h.address == l.gauges[i]) leads_to = "GaugeHeader " + quote_text(h.gauge_name);
        // Gauges that could not be read are matched by their index in the list, and a match here
        // replaces the text found by address. An empty name is left out of the text, quotes
        // included.
        for (const auto& u : records.unreadable)
            if (u.index == i)
                leads_to = "GaugeHeader " + (u.name.empty() ? "" : quote_text(u.name) + " ") +
                           "(cannot be followed)";
        const uint32_t offset = lk::gauges + 4 * uint32_t(i);
        // held() gets the offset of this entry's own word, because each word of the list is
        // relocated by itself.
        entries.push_back({offset, r.held(offset, l.gauges[i]), leads_to});
    }
    Field& gauges = r.field("gauges", lk::gauges, FieldType::list, std::move(entries));
    // The end is where the closing null stands, not the end of the record: with 3 gauges it is 12
    // bytes after the start of the list.
    gauges.end_offset = lk::gauges + 4 * uint32_t(l.gauges.size());
    return r.take();
}

RecordDescription import_table_of(const host::LoadedModule& m, const host::ImportTableRecord& t) {
    namespace it = layout::import_table;
    RecordBuilder r(m, "HostImportTable", t.address, uint32_t(t.entries.size()) * it::entry_size);
    for (size_t i = 0; i < t.entries.size(); ++i) {
        const std::string prefix = "entries[" + std::to_string(i) + "].";
        // Entries lie one after another, and field offsets count from the start of the table, so
        // each field adds its place within the entry to this.
        const uint32_t at = uint32_t(i) * it::entry_size;
        const auto& e = t.entries[i];
        r.labelled(prefix + "entry_id", at + it::entry_id, e.entry_id,
                   e.entry_id == it::service_table_entry ? "the host's service table"
                   : e.entry_id == 0                     ? "end of the table"
                                                         : "");
        r.pointer(prefix + "table", at + it::table, FieldType::address, e.table,
                  "the host's table (filled at run time)");
    }
    return r.take();
}

// "airspeed (knots)"; nothing for a token the host has no name for.
std::string token_label(const host::vocabulary::ValueToken* token) {
    if (!token) return "";
    return std::string(token->name) + " (" + std::string(token->unit) + ")";
}

// Describes one gauge. The module and the header record are held by reference and must outlive the
// describer, which describe_module makes for a single call.
class GaugeDescriber {
  public:
    GaugeDescriber(const host::LoadedModule& m, const host::GaugeHeaderRecord& h) : m_(m), h_(h) {}

    host::Result<GaugeDescription> describe() {
        GaugeDescription gauge{.name = h_.gauge_name, .layout = h_.header_version};
        auto summary = host::summarize_gauge(m_, h_);
        // Summarized first, so a gauge that the summary refuses returns its error before any of
        // its records is built.
        if (!summary) return summary.error();
        gauge.kind = std::string(host::kind_name(summary->kind));
        if (const std::string unread = host::unread_part(h_); !unread.empty())
            gauge.not_understood = unread;
        gauge.header = header();
        for (size_t i = 0; i < h_.elements.size(); ++i)
            gauge.elements.push_back(element(h_.elements[i], std::to_string(i)));
        // The order of the tests matters: an unknown layout gives no place to look for rectangles,
        // and a 610 header hands them over only when its on_install runs, which needs a runnable
        // module. Both cases are told as a list not read, with the reason, and are no error.
        if (!h_.known_layout()) {
            gauge.mouse_rects = unread_rects(std::nullopt, host::unread_part(h_));
        } else if (h_.is_layout_610() && !m_.runnable()) {
            gauge.mouse_rects = unread_rects(
                "install", "on_install hands the list over, and the module is not run: " +
                               m_.not_run_reason());
        } else {
            auto rects = host::installed_mouse_rects(m_, h_);
            if (!rects) return rects.error();
            gauge.mouse_rects = mouse_rects(*rects);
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
        // The word after the first entry is mentioned only when it was read and is null; otherwise
        // the text says nothing of it.
        if (h_.element_list_next && *h_.element_list_next == 0) text += ", and a null ends it";
        return text;
    }

    // Adds the fields common to all layouts first, then those of the layout at hand. The header's
    // bytes are passed along so that the reserved ranges can be tested for zero.
    RecordDescription header() {
        namespace hd = layout::header;
        RecordBuilder r(m_, "GaugeHeader", h_.address, uint32_t(h_.bytes.size()), &h_.bytes);
        r.word("header_version", hd::header_version, h_.header_version);
        Field& name = r.field("gauge_name", hd::gauge_name, FieldType::address,
                              r.held(hd::gauge_name, h_.gauge_name_address));
        name.leads_to = quote_text(h_.gauge_name);
        r.pointer("element_list", hd::element_list, FieldType::list, h_.element_list,
                  first_element_text());
        // The position in routines is taken as the ClassicRoutine value, from which both name and
        // offset follow, so the vector and the enum must keep the same order.
        for (size_t i = 0; i < h_.routines.size(); ++i) {
            const auto routine = layout::ClassicRoutine(i);
            r.function(std::string(layout::routine_name(routine)), layout::routine_offset(routine),
                       h_.routines[i]);
        }
        r.reserved(hd::reserved_common);
        r.word("nominal_size", hd::nominal_size, h_.nominal_size);
        // The fields added below depend on the layout, so for an unknown one the record ends here
        // with the reason, and ends_at is not set.
        if (!h_.known_layout()) {
            r.record().not_understood = host::unread_part(h_);
            return r.take();
        }
        if (h_.is_layout_800()) {
            // first(1) here and subspan(1) below tell each range of reserved_800 once between
            // them; the table must hold at least one range.
            r.reserved(std::span(hd::reserved_800).first(1));
            r.pointer("mouse_rects", hd::mouse_rects, FieldType::list, h_.mouse_rects_address,
                      "MouseRect list of " + count_of(h_.mouse_rects.size(), "entry"));
            r.function("service_callback", hd::service_callback, h_.service_callback);
            r.word("user_data", hd::user_data, h_.user_data);
            r.pointer("parameters", hd::parameters, FieldType::address, h_.parameters,
                      "the instance's parameter string (filled by the host)");
            r.reserved(std::span(hd::reserved_800).subspan(1));
        } else {
            r.reserved(hd::reserved_610);
        }
        // Set only when the reader noted where the header ends; an empty text leaves the field
        // unset.
        if (!h_.ends_at.empty()) r.record().ends_at = h_.ends_at;
        return r.take();
    }

    // Describes one element and, by recursion, the tree below it. The path is the element's place
    // in that tree.
    ElementDescription element(const host::ElementRecord& e, const std::string& path) {
        namespace el = layout::element;
        // A kind that is neither needle nor static image is described as a bare header, and the
        // reason is added further down.
        const std::string record = e.is_needle()         ? "NeedleElement"
                                   : e.is_static_image() ? "StaticImageElement"
                                                         : "ElementHeader";
        RecordBuilder r(m_, record, e.address, uint32_t(e.bytes.size()), &e.bytes);
        ElementDescription d{.path = path, .needle = e.is_needle()};
        r.labelled("element_kind", el::element_kind, e.element_kind,
                   e.is_needle()         ? "needle"
                   : e.is_static_image() ? "static image"
                                         : "");
        r.word("resource_id", el::resource_id, e.resource_id);
        r.point("position", el::position, e.position);
        r.point("host_xy", el::host_xy, e.host_xy);
        r.point("pivot", el::pivot, e.pivot);
        // Both sides are loaded addresses, so they can be compared directly. A pointer to another
        // place is told in words and does not stop the description.
        r.pointer("gauge", el::gauge, FieldType::address, e.gauge,
                  e.gauge == h_.address ? "GaugeHeader " + quote_text(h_.gauge_name)
                                        : "not this gauge's header");
        r.pointer("host_link", el::host_link, FieldType::address, e.host_link, "the host's");
        r.pointer("next_elements", el::next_elements, FieldType::list, e.next_elements,
                  element_list_text(e.children));
        r.pointer("failures", el::failures, FieldType::address, e.failures,
                  "failure list of " + count_of(e.failure_bindings.size(), "binding"));
        // Only bit 0 has a label: 1 and 3 get it, 2 does not. The whole word is told in each case.
        r.labelled("image_flags", el::image_flags, e.image_flags,
                   e.image_flags & 1 ? "transparency: pure black is not drawn" : "");
        r.reserved(el::reserved);
        if (e.is_needle()) {
            needle_fields(r, e, d);
        } else if (e.is_static_image()) {
            r.pointer("image_record", layout::static_image::image_record, FieldType::address,
                      e.image_record, "the host's bitmap record");
            // Everything from reserved_from to the end of the bytes read counts as one reserved
            // range; a record that ends before that point gives none.
            const layout::ReservedBytes rest[] = {
                {layout::static_image::reserved_from, uint32_t(e.bytes.size())}};
            r.reserved(rest);
        } else {
            r.record().not_understood = host::unread_part(e);
        }
        d.bitmap.id = e.resource_id;
        // There are three outcomes: a decoded bitmap gives its size, one that is found but cannot
        // be decoded gives its error, and one the module does not have leaves just the id set
        // here.
        auto bitmap = host::read_bitmap_resource(m_, e.resource_id);
        if (bitmap) {
            d.bitmap.present = true;
            d.bitmap.width = bitmap->width();
            d.bitmap.height = bitmap->height();
        } else if (m_.find_resource(host::kResourceBitmap, e.resource_id)) {
            d.bitmap.present = true;
            d.bitmap.error = bitmap.error().message;
        }
        // The list is set for any pointer that is not null, even when it holds no bindings, so an
        // empty list can be told from no list.
        if (e.failures != 0) {
            FailureListDescription failures{.address = r.here(e.failures)};
            for (size_t i = 0; i < e.failure_bindings.size(); ++i) {
                const auto& b = e.failure_bindings[i];
                failures.bindings.push_back({i, r.here(b.address), b.failure_key, b.action});
            }
            d.failure_list = std::move(failures);
        }
        // Children are numbered under their parent: the third child of element 0.1 gets the path
        // 0.1.2. The recursion ends because the records are nested by value and so cannot form a
        // loop.
        for (size_t i = 0; i < e.children.size(); ++i)
            d.children.push_back(element(e.children[i], path + "." + std::to_string(i)));
        d.record = r.take();
        return d;
    }

    // Adds the needle's fields to r and its calibration points to d. The builder must be the one
    // made for e, since the offsets count from that record.
    void needle_fields(RecordBuilder& r, const host::ElementRecord& e, ElementDescription& d) {
        namespace nd = layout::needle;
        namespace vs = layout::value_source;
        const auto* token = host::vocabulary::find_value_token(e.source.token);
        Field& t = r.field("source.token", nd::source + vs::token, FieldType::word, e.source.token);
        // A token the vocabulary does not know leaves label and value_name unset, and its number
        // is still told.
        if (token) {
            t.label = token_label(token);
            t.value_name = std::string(token->name);
        }
        r.word("source.host_word_a", nd::source + vs::host_word_a, e.source.host_word_a);
        r.word("source.host_word_b", nd::source + vs::host_word_b, e.source.host_word_b);
        r.f64("source.value", nd::source + vs::value, e.source.value);
        r.f64("source.host_value", nd::source + vs::host_value, e.source.host_value);
        r.function("source_callback", nd::source_callback, e.source_callback);
        r.reserved(std::span(nd::reserved).first(1));
        r.pointer("calibration", nd::calibration, FieldType::address, e.calibration,
                  "calibration table of " + count_of(e.calibration_points.size(), "point"));
        r.word("calibration_count", nd::calibration_count, e.calibration_count);
        r.signed_word("needle_rate", nd::needle_rate, e.needle_rate);
        r.reserved(std::span(nd::reserved).subspan(1));
        // Worked out over the whole table at once, and it must hold one entry for each point, as
        // the loop indexes it by i. direction_to looks at one point by itself.
        const std::vector<double> directions =
            host::calibration_directions(e.calibration_points, e.position);
        for (size_t i = 0; i < e.calibration_points.size(); ++i) {
            const auto& p = e.calibration_points[i];
            d.calibration_points.push_back({.index = i,
                                            .address = r.here(p.address),
                                            .file_offset = offset_in_file(m_, p.address),
                                            .x = p.x,
                                            .y = p.y,
                                            .value = p.value,
                                            .host_f64 = p.host_f64,
                                            .direction = host::direction_to(e.position, {p.x, p.y}),
                                            .unwrapped_direction = directions[i]});
        }
    }

    // A list that is not read, and why.
    MouseRectsDescription unread_rects(std::optional<std::string> source, std::string why) {
        // A list that was read and is empty has no entries and no address either; not_read is what
        // tells the two apart.
        return {
            .source = std::move(source), .address = {}, .entries = {}, .not_read = std::move(why)};
    }

    // Turns the flat list into entries with a nesting depth: parent, child, parent, child, close,
    // close get the depths 0, 1, 1, 2, 1, 0.
    MouseRectsDescription mouse_rects(const std::vector<host::MouseRectRecord>& rects) {
        namespace mr = layout::mouse_rect;
        // Indexed by rect_kind, so the names must stand in the order of the kind numbers. The test
        // against kind_close below keeps a higher number from reading past the end.
        static const char* kKinds[] = {"end", "parent", "child", "close"};
        MouseRectsDescription list{.source = h_.is_layout_800() ? "header" : "install"};
        // The list's address is that of its first record, so an empty list has none.
        if (!rects.empty()) list.address = m_.preferred_address(rects.front().address);
        int depth = 0;
        for (size_t i = 0; i < rects.size(); ++i) {
            const host::MouseRectRecord& x = rects[i];
            // Done before the entry is stored, so that a close gets the depth of the parent it
            // ends. The test on depth keeps a close without a parent from taking it below 0.
            if (x.rect_kind == mr::kind_close && depth > 0) --depth;
            RecordBuilder r(m_, "MouseRect", x.address, mr::size);
            r.labelled("rect_kind", mr::rect_kind, x.rect_kind,
                       x.rect_kind <= mr::kind_close ? kKinds[x.rect_kind] : "");
            r.box("box", mr::box, x.box);
            r.signed_word("cursor", mr::cursor, x.cursor);
            // An id of 0 is not looked up and gets no label; the same holds for event_id below.
            r.labelled("help_id", mr::help_id, x.help_id,
                       x.help_id ? host::vocabulary::help_id_label(x.help_id) : "");
            r.word("click_flags", mr::click_flags, x.click_flags);
            r.labelled("event_id", mr::event_id, x.event_id,
                       x.event_id ? host::vocabulary::event_label(x.event_id) : "");
            r.function("click_fn", mr::click_fn, x.click_fn);
            r.word("rect_data", mr::rect_data, x.rect_data);
            // An unknown kind does not end the list: its fields are told with a note, and the
            // depth stays as it was.
            if (!x.known_kind()) r.record().not_understood = host::unread_part(x);
            list.entries.push_back({r.take(), i, depth});
            // Raised after the parent itself is stored, so only the entries that follow are one
            // level deeper.
            if (x.rect_kind == mr::kind_parent) ++depth;
        }
        return list;
    }

    const host::LoadedModule& m_;
    const host::GaugeHeaderRecord& h_;
};

std::vector<BitmapDescription> bitmaps_of(const host::LoadedModule& m) {
    std::vector<BitmapDescription> bitmaps;
    for (const host::ResourceEntry& e : m.resources()) {
        if (e.type != host::kResourceBitmap) continue;
        // The entry's rva counts from the loaded base. The address is made in its loaded form
        // first, because both conversions below start from that.
        const uint32_t address = m.base() + e.rva;
        BitmapDescription b{.id = e.id,
                            .language = e.language,
                            .address = m.preferred_address(address),
                            .file_offset = offset_in_file(m, address),
                            .bytes = e.size};
        // A bitmap that cannot be decoded stays in the list with its error, so its id, place and
        // size are still told.
        auto dib = host::read_bitmap_resource(m, e.id);
        if (dib)
            b.decoded = DecodedBitmap{dib->width(), dib->height(), dib->bits_per_pixel(),
                                      dib->palette().size(), dib->bottom_up()};
        else
            b.error = dib.error().message;
        bitmaps.push_back(std::move(b));
    }
    return bitmaps;
}

VersionDescription version_of(const host::LoadedModule& m) {
    auto version = host::read_version_info(m);
    // Version data that cannot be read gives a description with just the error, and the rest of
    // the module is described all the same.
    if (!version) return {.error = version.error().message};
    VersionDescription v{.file_version = host::version_text(version->file_version),
                         .product_version = host::version_text(version->product_version),
                         .strings = version->string_tables};
    for (const host::Translation& t : version->translations)
        v.translations.push_back({t.language, t.code_page});
    return v;
}

// The value names of the tokens the module's needles read, once each.
void collect_value_names(const std::vector<host::ElementRecord>& elements, std::set<uint32_t>& seen,
                         std::vector<ValueNameDescription>& names) {
    // Names come in the order in which their tokens are first met, an element before its children.
    // The caller passes the same set for each gauge, which keeps a token from being listed twice
    // across gauges.
    for (const host::ElementRecord& e : elements) {
        // The kind is tested first, so that an element that is no needle never marks a token as
        // seen.
        if (e.is_needle() && seen.insert(e.source.token).second) {
            const auto* token = host::vocabulary::find_value_token(e.source.token);
            ValueNameDescription name{.token = e.source.token};
            // Without a vocabulary entry the token is listed by its number, with name and unit
            // left unset.
            if (token) {
                name.name = std::string(token->name);
                name.unit = std::string(token->unit);
            }
            names.push_back(std::move(name));
        }
        collect_value_names(e.children, seen, names);
    }
}

}  // namespace

std::string_view field_type_name(FieldType type) {
    // With no default case, a compiler can warn of an enumerator that has no name here. Such a
    // value would be told as "word".
    switch (type) {
        case FieldType::word:
            return "word";
        case FieldType::int32:
            return "int";
        case FieldType::f64:
            return "f64";
        case FieldType::address:
            return "address";
        case FieldType::function:
            return "function";
        case FieldType::list:
            return "list";
        case FieldType::point:
            return "point";
        case FieldType::box:
            return "box";
    }
    return "word";
}

// A given only_gauge must point into records.gauges, because it is compared by address: a pointer
// to a copy matches nothing and leaves the gauges empty. Null means all of them. The linkage, the
// bitmaps and the other parts of the module are described in full either way.
host::Result<ModuleDescription> describe_module(const host::LoadedModule& module,
                                                const host::ModuleRecords& records,
                                                const host::GaugeHeaderRecord* only_gauge) {
    ModuleDescription d{.file = module.file(), .runnable = module.runnable()};
    if (!module.runnable()) d.not_run = module.not_run_reason();
    d.image = image_of(module);
    d.exports = exports_of(module);
    d.imports = imports_of(module);
    d.linkage = linkage_of(module, records);
    d.import_table = import_table_of(module, records.import_table);
    // Shared by all the gauges described, so a value that two gauges read is listed once. With
    // only_gauge set, only that gauge's tokens get in.
    std::set<uint32_t> seen;
    for (const host::GaugeHeaderRecord& h : records.gauges) {
        if (only_gauge && only_gauge != &h) continue;
        auto gauge = GaugeDescriber(module, h).describe();
        // The first gauge that fails ends the whole description; the parts gathered so far are
        // dropped.
        if (!gauge) return gauge.error();
        d.gauges.push_back(std::move(gauge).value());
        collect_value_names(h.elements, seen, d.value_names);
    }
    for (const host::UnreadableGauge& u : records.unreadable) {
        // When a single gauge is asked for, the unreadable ones are left out altogether.
        if (only_gauge) break;
        // The gauge's own address is converted below, while the violation's address and file
        // offset are passed on as unreadable_violation gives them.
        const host::Violation v = host::unreadable_violation(module, u);
        d.unreadable.push_back(
            {.index = u.index,
             .name = u.name.empty() ? std::nullopt : std::optional<std::string>(u.name),
             .address = module.preferred_address(u.address),
             .record = v.record,
             .record_address = v.address,
             .file_offset = v.file_offset,
             .message = v.message});
    }
    d.bitmaps = bitmaps_of(module);
    d.version = version_of(module);
    return d;
}

// Needs no loaded module: the result is made from the caller's names and a fixed reason why there
// is no code to describe.
XmlModuleDescription describe_xml_module(const std::string& file, std::string_view kind,
                                         const std::vector<std::string>& gauges) {
    return {file, std::string(kind), "XML gauges are files the simulator reads, not code", gauges};
}

}  // namespace panelhost
