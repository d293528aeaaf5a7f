/*
 * Turns a module description into indented text on a stream. A module with code is walked from top
 * to bottom: image, sections and exports, then the linkage and import records, the gauges with
 * their elements and mouse rectangles, the gauges that could not be read, the bitmaps, the version
 * and the value names. Records of different kinds share one path, in which print_record orders the
 * rows by byte offset and field_value turns a stored value into text. Nothing is kept between
 * calls; nesting is carried by the indent string passed down.
 */
#include "inspect_text.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/hex.h"
#include "text_table.h"

namespace panelhost {
namespace {

// Ten significant digits without trailing zeros, so 0.5 stays "0.5" and 10000000000 becomes
// "1e+10". The longest result, with sign and exponent, fits easily in the 32 bytes.
std::string real(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}
// Takes 64 bits so that signed and unsigned 32-bit values both pass through without changing sign.
std::string number(int64_t value) {
    return std::to_string(value);
}

std::string address(uint64_t value) {
    return host::hex(value);
}
// Tests whether a value is present, not whether it is zero: a stored 0 is still printed as an
// address, and "-" means there is none.
template <class T>
std::string address(const std::optional<T>& value) {
    return value ? address(uint64_t(*value)) : "-";
}

std::string place(const RecordDescription& record) {
    std::string text = "@" + address(record.address);
    if (record.file_offset) text += " (file " + address(*record.file_offset) + ")";
    return text;
}

// The alternative held by the variant picks the form, and the field's type matters only for an
// unsigned word. The target and label are appended last, whatever the form, as in "value -> target
// label".
std::string field_value(const Field& f) {
    std::string text;
    if (const auto* p = std::get_if<host::Point>(&f.value)) {
        text = "(" + number(p->x) + ", " + number(p->y) + ")";
    } else if (const auto* b = std::get_if<host::Box>(&f.value)) {
        text = "(" + number(b->x) + ", " + number(b->y) + ", " + number(b->width) + ", " +
               number(b->height) + ")";
    } else if (const auto* entries = std::get_if<std::vector<ListEntry>>(&f.value)) {
        text = std::to_string(entries->size()) + (entries->size() == 1 ? " entry" : " entries") +
               " before the null";
    } else if (const auto* word = std::get_if<uint32_t>(&f.value)) {
        // An address, a function and a list are stored as the same 32-bit word as a plain number,
        // so only the declared type tells whether to print hex or decimal.
        const bool pointer = f.type == FieldType::address || f.type == FieldType::function ||
                             f.type == FieldType::list;
        text = pointer ? address(*word) : number(int64_t(*word));
    } else if (const auto* signed_word = std::get_if<int32_t>(&f.value)) {
        text = number(int64_t(*signed_word));
    } else if (const auto* real = std::get_if<double>(&f.value)) {
        // The qualified name is needed because the local variable real hides the function here.
        text = panelhost::real(*real);
    }
    if (f.leads_to) text += " -> " + *f.leads_to;
    if (f.label) text += "  " + *f.label;
    return text;
}

// Returns the first match, or null when the record has no such field. The pointer leads into the
// record and is good only while that record lives unchanged.
const Field* field_named(const RecordDescription& record, std::string_view name) {
    for (const Field& f : record.fields)
        if (f.name == name) return &f;
    return nullptr;
}

// Gives 0 both for a stored zero and for a field that is missing or holds no word, so a nonzero
// result proves that the field exists. A signed -1 comes back as 4294967295; a caller that wants
// the sign must cast it back.
uint32_t word_of(const RecordDescription& record, std::string_view name) {
    const Field* f = field_named(record, name);
    if (!f) return 0;
    if (const auto* word = std::get_if<uint32_t>(&f->value)) return *word;
    if (const auto* signed_word = std::get_if<int32_t>(&f->value)) return uint32_t(*signed_word);
    return 0;
}

void print_record(std::ostream& out, const RecordDescription& record, const std::string& indent,
                  const std::string& title = "") {
    out << indent << (title.empty() ? record.record : title) << " " << place(record) << ", "
        << record.size << " bytes\n";
    // Fields and reserved ranges in the order of their bytes.
    std::vector<std::pair<uint64_t, TableRow>> rows;
    // The numeric offset is kept beside each row because the text cannot be sorted: "+100" would
    // come before "+20".
    for (const Field& f : record.fields) {
        rows.push_back({f.offset, {"+" + std::to_string(f.offset), f.name, field_value(f)}});
        // A list gets one row for the field, one for each entry at the entry's own offset, and one
        // for the null that ends it. Entry rows leave the name column blank.
        if (const auto* entries = std::get_if<std::vector<ListEntry>>(&f.value)) {
            for (const ListEntry& entry : *entries)
                rows.push_back({entry.offset,
                                {"+" + std::to_string(entry.offset), "",
                                 address(entry.address) + " -> " + entry.leads_to}});
            const uint32_t end = f.end_offset.value_or(0);
            rows.push_back({end, {"+" + std::to_string(end), "", "0 (end of the list)"}});
        }
    }
    for (const ReservedRange& r : record.reserved)
        rows.push_back(
            {r.offset,
             {"+" + std::to_string(r.offset), "reserved",
              std::to_string(r.size) + " bytes, " + (r.zero ? "all zero" : "NOT ZERO")}});
    // The sort must be stable: a list field whose first entry has the same offset was pushed first
    // and has to stay above it. Only offsets are compared, never the row text.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TableRow> table;
    for (auto& row : rows) table.push_back(std::move(row.second));
    print_table(out, table, indent + "  ");
}

// What the host does not read of a record whose kind it does not know.
void print_not_understood(std::ostream& out, const RecordDescription& record,
                          const std::string& indent) {
    if (record.not_understood)
        out << indent << "not understood: " << *record.not_understood << "\n";
}

// Prints an element and then its children, each level two spaces further in; the recursion ends at
// elements without children. The path in brackets tells apart elements of the same record kind.
void print_element(std::ostream& out, const ElementDescription& e, const std::string& indent) {
    print_record(out, e.record, indent, e.record.record + "[" + e.path + "]");
    const std::string inner = indent + "  ";
    print_not_understood(out, e.record, inner);
    const ElementBitmap& b = e.bitmap;
    // The order of the tests matters: a missing bitmap is named by the id in the record, and width
    // and height are dereferenced only once the bitmap is present and has no error, when both must
    // be set.
    if (!b.present)
        out << inner << "bitmap " << word_of(e.record, "resource_id") << ": not in the module\n";
    else if (b.error)
        out << inner << "bitmap " << b.id << ": not drawn: " << *b.error << "\n";
    else
        out << inner << "bitmap " << b.id << ": " << *b.width << "x" << *b.height << "\n";
    if (e.needle) {
        out << inner
            << "calibration (direction in degrees clockwise from straight up, seen "
               "from position):\n";
        std::vector<TableRow> rows;
        for (const CalibrationPointDescription& p : e.calibration_points)
            rows.push_back({"[" + std::to_string(p.index) + "]", "@" + address(p.address),
                            "(" + number(p.x) + ", " + number(p.y) + ")", "value " + real(p.value),
                            "direction " + real(p.direction)});
        print_table(out, rows, inner + "  ");
    }
    if (e.failure_list) {
        out << inner << "failure list @" << address(e.failure_list->address) << ":\n";
        for (const FailureBindingDescription& f : e.failure_list->bindings)
            out << inner << "  [" << f.index << "] failure_key " << f.failure_key << ", action "
                << f.action << "\n";
        out << inner << "  then the all-zero end entry\n";
    }
    for (const ElementDescription& child : e.children) print_element(out, child, inner);
}

// A list that was not read gives its reason on one line and no table. Otherwise each rectangle is
// one row, indented by its depth, so depth 2 puts four spaces before the kind.
void print_rects(std::ostream& out, const MouseRectsDescription& rects, const std::string& indent) {
    if (rects.not_read) {
        out << indent << "MouseRect list: not read: " << *rects.not_read << "\n";
        return;
    }
    out << indent << "MouseRect list @" << address(rects.address) << " ("
        << (rects.source == "header" ? "named by the header" : "handed over by on_install")
        << "):\n";
    std::vector<TableRow> rows;
    for (const MouseRectDescription& r : rects.entries) {
        const RecordDescription& record = r.record;
        const Field* kind = field_named(record, "rect_kind");
        // A kind without a label falls back to its number.
        std::string what =
            std::string(2 * size_t(r.depth), ' ') +
            (kind && kind->label ? *kind->label
                                 : "kind " + number(int64_t(word_of(record, "rect_kind"))));
        // The box field must exist in each record, as its pointer is not tested. The cursor is
        // cast back to signed, so a stored -1 prints as -1 and not as 4294967295.
        std::string detail = "box " + field_value(*field_named(record, "box")) + ", cursor " +
                             number(int64_t(int32_t(word_of(record, "cursor"))));
        // From here on a part is written only when its word is nonzero. That test also guards the
        // lookup inside it, since word_of gives 0 for a missing field.
        if (word_of(record, "help_id") != 0)
            detail += ", help " + field_named(record, "help_id")->label.value_or("");
        if (const uint32_t flags = word_of(record, "click_flags"); flags != 0)
            detail += ", click_flags " + address(flags);
        if (word_of(record, "event_id") != 0)
            detail += ", event " + field_named(record, "event_id")->label.value_or("");
        if (word_of(record, "click_fn") != 0)
            detail += ", click_fn " + field_value(*field_named(record, "click_fn"));
        if (const uint32_t data = word_of(record, "rect_data"); data != 0)
            detail += ", rect_data " + number(int64_t(data));
        if (record.not_understood) detail += " (not understood: " + *record.not_understood + ")";
        rows.push_back({"[" + std::to_string(r.index) + "]", place(record), what, detail});
    }
    print_table(out, rows, indent + "  ");
}

}  // namespace

void print_description(std::ostream& out, const XmlModuleDescription& d) {
    out << d.file << "\n";
    // Any kind other than "cabinet" is worded as a folder.
    out << "  " << (d.kind == "cabinet" ? "a cabinet" : "a folder") << " of XML gauges ("
        << d.not_run << "):\n";
    for (const std::string& name : d.gauges) out << "  gauge \"" << name << "\": XML\n";
}

void print_description(std::ostream& out, const ModuleDescription& d) {
    out << d.file << "\n";
    const ImageDescription& image = d.image;
    out << "  image: preferred base " << address(image.preferred_base) << ", "
        << address(image.size) << " bytes, entry point " << address(image.entry_point) << "\n";
    std::vector<TableRow> sections;
    for (const SectionDescription& s : image.sections)
        sections.push_back(
            {s.name, "@" + address(s.address), "size " + address(s.size),
             "file " + address(s.file_offset) + " size " + address(s.file_size),
             std::string(s.code ? "code" : "data") + (s.writable ? ", writable" : "")});
    print_table(out, sections, "    ");
    out << "  exports:";
    // Each export brings its own leading space, so a module without exports leaves just the
    // heading.
    for (const ExportDescription& e : d.exports) out << " " << e.name << " @" << address(e.address);
    out << "\n";
    // The imports are listed only for a module that is not run, next to the reason.
    if (d.not_run) {
        out << "  not run: " << *d.not_run << "; read from the records alone, no code of it runs\n";
        for (const ImportDescription& library : d.imports) {
            out << "    " << library.name;
            // The first function follows a colon and the later ones a comma, as in "library: a,
            // b"; a library without functions prints its name alone.
            for (size_t i = 0; i < library.functions.size(); ++i)
                out << (i ? ", " : ": ") << library.functions[i];
            out << "\n";
        }
    }
    // These two records get fixed titles in place of their record names.
    print_record(out, d.linkage, "  ", "Linkage (ModuleLinkage)");
    print_record(out, d.import_table, "  ", "ImportTable (HostImportTable)");
    for (const GaugeDescription& g : d.gauges) {
        out << "  gauge \"" << g.name << "\": layout " << g.layout << ", " << g.kind << "\n";
        print_record(out, g.header, "    ");
        print_not_understood(out, g.header, "      ");
        if (g.header.ends_at)
            out << "      (the header ends where " << *g.header.ends_at << " begins)\n";
        for (const ElementDescription& e : g.elements) print_element(out, e, "    ");
        print_rects(out, g.mouse_rects, "    ");
    }
    // Name, record address and file offset may each be absent and are then left out. The header's
    // index and address are printed in every case, so a gauge without a name can still be found.
    for (const UnreadableGaugeDescription& u : d.unreadable) {
        out << "  gauge " << (u.name ? "\"" + *u.name + "\" " : "") << "(GaugeHeader[" << u.index
            << "] @" << address(u.address) << "): cannot be read: " << u.record;
        if (u.record_address) out << " @" << address(*u.record_address);
        if (u.file_offset) out << " (file " << address(*u.file_offset) << ")";
        out << ": " << u.message << "\n";
    }
    out << "  bitmaps:\n";
    std::vector<TableRow> bitmaps;
    for (const BitmapDescription& b : d.bitmaps) {
        // A bitmap that does not decode keeps its row, with the error in place of size, depth and
        // palette.
        const std::string format =
            b.decoded ? std::to_string(b.decoded->width) + "x" + std::to_string(b.decoded->height) +
                            ", " + std::to_string(b.decoded->bits_per_pixel) + "-bit, " +
                            std::to_string(b.decoded->palette_entries) + " palette entries"
                      : "does not decode: " + b.error.value_or("");
        bitmaps.push_back({std::to_string(b.id), "language " + std::to_string(b.language),
                           "@" + address(b.address), format});
    }
    print_table(out, bitmaps, "    ");
    const VersionDescription& v = d.version;
    // An error replaces the whole version block, including the string tables.
    if (v.error) {
        out << "  version: " << *v.error << "\n";
    } else {
        out << "  version: file " << v.file_version << ", product " << v.product_version
            << ", translations";
        // The language is in hex and the code page in decimal: 1033 and 1252 give 0x409/1252.
        for (const TranslationDescription& t : v.translations)
            out << " " << host::hex(t.language) << "/" << t.code_page;
        out << "\n";
        for (const auto& [table, strings] : v.strings)
            for (const auto& [key, value] : strings)
                out << "    " << table << " " << key << " \"" << value << "\"\n";
    }
    out << "  value names:";
    if (d.value_names.empty()) out << " none (no needles)";
    // A missing name or unit prints as "-", while the token is always shown.
    for (const ValueNameDescription& n : d.value_names)
        out << " \"" << n.name.value_or("-") << "\" (token " << n.token << ", "
            << n.unit.value_or("-") << ")";
    out << "\n";
}

}  // namespace panelhost
