/*
 * Turns the description of a module into one JSON document. description_json builds the top level
 * and hands each part to a function that returns its own object; record_json is shared by headers,
 * elements, mouse rectangles, the linkage and the import table. Absence is shown in two ways:
 * or_null keeps the key with null, while notes such as leads_to are left out, so a reader must
 * expect both.
 */
#include "inspect_json.h"

namespace panelhost {
namespace {

// Both forms of the document carry this same name, so it doesn't tell them apart; the top-level
// "kind", which only the XML form has, does.
constexpr const char* kSchema = "panelhost-inspect 1";

template <class T>
Json or_null(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// The type held in the variant decides the JSON shape: a number, an object for a point or box, or
// an array of objects. A new type needs its own overload, or it may be converted to one of the
// number types without notice.
Json value_json(const Field& f) {
    struct {
        Json operator()(uint32_t v) const { return v; }
        Json operator()(int32_t v) const { return v; }
        Json operator()(double v) const { return v; }
        Json operator()(const host::Point& p) const { return {{"x", p.x}, {"y", p.y}}; }
        Json operator()(const host::Box& b) const {
            return {{"x", b.x}, {"y", b.y}, {"width", b.width}, {"height", b.height}};
        }
        Json operator()(const std::vector<ListEntry>& entries) const {
            Json list = Json::array();
            for (const ListEntry& e : entries)
                list.push_back(
                    {{"offset", e.offset}, {"address", e.address}, {"leads_to", e.leads_to}});
            return list;
        }
    } visitor;
    return std::visit(visitor, f.value);
}

// Offset, type and value are there for each field; the four others are left out when empty.
Json field_json(const Field& f) {
    Json j = {{"offset", f.offset},
              {"type", std::string(field_type_name(f.type))},
              {"value", value_json(f)}};
    if (f.leads_to) j["leads_to"] = *f.leads_to;
    if (f.label) j["label"] = *f.label;
    if (f.value_name) j["value_name"] = *f.value_name;
    if (f.end_offset) j["end_offset"] = *f.end_offset;
    return j;
}

// The record's own keys; `between` are those of what holds it (an
// element's path), which come after its fields.
Json record_json(const RecordDescription& r, const Json& between = Json::object()) {
    Json j = {{"record", r.record},
              {"address", r.address},
              {"file_offset", or_null(r.file_offset)},
              {"size", r.size},
              {"fields", Json::object()}};
    // Keyed by name, so names must differ within a record; a second field of the same name would
    // replace the first.
    for (const Field& f : r.fields) j["fields"][f.name] = field_json(f);
    // These keys share the object with the record's own, so one named "size" or "fields" would
    // overwrite it.
    for (const auto& [key, value] : between.items()) j[key] = value;
    // The first push_back turns the missing member into an array, so "reserved" appears only if
    // there is a range.
    for (const ReservedRange& range : r.reserved)
        j["reserved"].push_back(
            {{"offset", range.offset}, {"size", range.size}, {"zero", range.zero}});
    return j;
}

// Adds to an object that record_json has built; element_json puts the calibration points in
// between.
void add_notes(Json& j, const RecordDescription& r) {
    if (r.not_understood) j["not_understood"] = *r.not_understood;
    if (r.ends_at) j["ends_at"] = *r.ends_at;
}

// Calls itself for the children, so the nesting of the JSON is that of the element tree. An
// element without children ends the descent and has an empty list.
Json element_json(const ElementDescription& e) {
    Json j = record_json(e.record, {{"path", e.path}});
    // A needle has the key even with no points, as an empty list; other elements lack it.
    if (e.needle) {
        Json points = Json::array();
        for (const CalibrationPointDescription& p : e.calibration_points)
            points.push_back({{"index", p.index},
                              {"address", p.address},
                              {"file_offset", or_null(p.file_offset)},
                              {"x", p.x},
                              {"y", p.y},
                              {"value", p.value},
                              {"host_f64", p.host_f64},
                              {"direction", p.direction},
                              {"unwrapped_direction", p.unwrapped_direction}});
        j["calibration_points"] = points;
    }
    add_notes(j, e.record);
    // Three cases: no bitmap gives null, one with an error gives its id and the error, and the
    // rest give id and size. The last case needs both width and height to be set.
    const ElementBitmap& b = e.bitmap;
    if (!b.present)
        j["bitmap"] = nullptr;
    else if (b.error)
        j["bitmap"] = {{"id", b.id}, {"error", *b.error}};
    else
        j["bitmap"] = {{"id", b.id}, {"width", *b.width}, {"height", *b.height}};
    // Null means no failure list; a list without bindings is an object with an empty "bindings".
    if (e.failure_list) {
        Json bindings = Json::array();
        for (const FailureBindingDescription& f : e.failure_list->bindings)
            bindings.push_back({{"index", f.index},
                                {"address", f.address},
                                {"failure_key", f.failure_key},
                                {"action", f.action}});
        j["failure_list"] = {{"address", e.failure_list->address}, {"bindings", bindings}};
    } else {
        j["failure_list"] = nullptr;
    }
    j["children"] = Json::array();
    for (const ElementDescription& child : e.children) j["children"].push_back(element_json(child));
    return j;
}

Json mouse_rects_json(const MouseRectsDescription& rects) {
    Json j = {{"source", or_null(rects.source)},
              {"address", or_null(rects.address)},
              {"entries", Json::array()}};
    // The entries stay a flat list, each with its index and depth, where element_json nests its
    // children.
    for (const MouseRectDescription& entry : rects.entries) {
        Json e = record_json(entry.record, {{"index", entry.index}, {"depth", entry.depth}});
        add_notes(e, entry.record);
        j["entries"].push_back(e);
    }
    if (rects.not_read) j["not_read"] = *rects.not_read;
    return j;
}

Json gauge_json(const GaugeDescription& g) {
    Json j = {{"name", g.name}, {"layout", g.layout}, {"kind", g.kind}};
    // This note is the gauge's own; add_notes below may put one of the same name inside "header",
    // for that record.
    if (g.not_understood) j["not_understood"] = *g.not_understood;
    j["header"] = record_json(g.header);
    add_notes(j["header"], g.header);
    j["elements"] = Json::array();
    for (const ElementDescription& e : g.elements) j["elements"].push_back(element_json(e));
    j["mouse_rects"] = mouse_rects_json(g.mouse_rects);
    return j;
}

Json image_json(const ImageDescription& image) {
    Json sections = Json::array();
    for (const SectionDescription& s : image.sections)
        sections.push_back({{"name", s.name},
                            {"address", s.address},
                            {"size", s.size},
                            {"file_offset", s.file_offset},
                            {"file_size", s.file_size},
                            {"code", s.code},
                            {"writable", s.writable}});
    return {{"preferred_base", image.preferred_base},
            {"size", image.size},
            {"entry_point", or_null(image.entry_point)},
            {"sections", sections}};
}

Json bitmap_json(const BitmapDescription& b) {
    Json j = {{"id", b.id},
              {"language", b.language},
              {"address", b.address},
              {"file_offset", or_null(b.file_offset)},
              {"bytes", b.bytes}};
    // Size and palette appear only if the bitmap was decoded; otherwise "error" takes their place,
    // so a reader can test for that key.
    if (b.decoded) {
        j["width"] = b.decoded->width;
        j["height"] = b.decoded->height;
        j["bits_per_pixel"] = b.decoded->bits_per_pixel;
        j["palette_entries"] = b.decoded->palette_entries;
        j["bottom_up"] = b.decoded->bottom_up;
    } else {
        j["error"] = b.error.value_or("");
    }
    return j;
}

// With an error the object holds that key alone, and the versions, translations and strings are
// left out.
Json version_json(const VersionDescription& v) {
    if (v.error) return {{"error", *v.error}};
    Json translations = Json::array();
    for (const TranslationDescription& t : v.translations)
        translations.push_back({{"language", t.language}, {"code_page", t.code_page}});
    Json strings = Json::object();
    // Values are grouped by table and then by key. A table without entries writes nothing, and so
    // is missing from the result.
    for (const auto& [table, entries] : v.strings)
        for (const auto& [key, value] : entries) strings[table][key] = value;
    return {{"file_version", v.file_version},
            {"product_version", v.product_version},
            {"translations", translations},
            {"strings", strings}};
}

}  // namespace

// Each list is set to an array before it is filled, so it is there as [] when the module has
// nothing to put in it.
Json description_json(const ModuleDescription& d) {
    Json j = {{"schema", kSchema}, {"file", d.file}};
    j["runnable"] = d.runnable;
    j["not_run"] = or_null(d.not_run);
    j["image"] = image_json(d.image);
    j["exports"] = Json::array();
    for (const ExportDescription& e : d.exports)
        j["exports"].push_back(
            {{"name", e.name}, {"address", e.address}, {"file_offset", or_null(e.file_offset)}});
    j["imports"] = Json::array();
    for (const ImportDescription& i : d.imports)
        j["imports"].push_back({{"name", i.name}, {"functions", i.functions}});
    j["linkage"] = record_json(d.linkage);
    j["import_table"] = record_json(d.import_table);
    j["gauges"] = Json::array();
    for (const GaugeDescription& g : d.gauges) j["gauges"].push_back(gauge_json(g));
    j["unreadable"] = Json::array();
    for (const UnreadableGaugeDescription& u : d.unreadable)
        j["unreadable"].push_back({{"index", u.index},
                                   {"name", or_null(u.name)},
                                   {"address", u.address},
                                   {"record", u.record},
                                   {"record_address", or_null(u.record_address)},
                                   {"file_offset", or_null(u.file_offset)},
                                   {"message", u.message}});
    j["bitmaps"] = Json::array();
    for (const BitmapDescription& b : d.bitmaps) j["bitmaps"].push_back(bitmap_json(b));
    j["version"] = version_json(d.version);
    j["value_names"] = Json::array();
    for (const ValueNameDescription& n : d.value_names)
        j["value_names"].push_back(
            {{"name", or_null(n.name)}, {"token", n.token}, {"unit", or_null(n.unit)}});
    return j;
}

// The short form: runnable is fixed as false, and there are no image, exports or bitmaps keys.
// Each gauge is an object holding just its name, so "gauges" is a list of objects in both forms.
Json description_json(const XmlModuleDescription& d) {
    Json j = {{"schema", kSchema}, {"file", d.file},       {"kind", d.kind},
              {"runnable", false}, {"not_run", d.not_run}, {"gauges", Json::array()}};
    for (const std::string& name : d.gauges) j["gauges"].push_back({{"name", name}});
    return j;
}

}  // namespace panelhost
