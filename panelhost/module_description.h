// A module described record by record as the host reads it: every field
// with its byte offset within its record, its value, and where a pointer
// leads; element trees, MouseRect lists with their nesting, calibration
// tables with each point's direction, failure lists, resources, version
// strings and the value names its needles read. Addresses are the module's
// own, at its preferred base, and every word is told as the file holds it.
//
// One description, walked by two printers: `panelhost inspect --json`
// (inspect_json.h, whose schema is in panelhost/README.md) and the text
// a person reads (inspect_text.h).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/point.h"
#include "core/result.h"
#include "image/pe_image.h"
#include "records/gauge_records.h"

namespace panelhost {

// How a field's value is to be read.
enum class FieldType {
    word,      // unsigned 32 bits
    int32,     // signed 32 bits
    f64,       // a double
    address,   // an address, see leads_to
    function,  // the address of code, see leads_to
    list,      // the address of a null-ended list; Linkage's is given entry by entry
    point,     // x, y
    box,       // x, y, width, height
};
// "word", "int", "f64", "address", "function", "list", "point", "box".
std::string_view field_type_name(FieldType type);

// An entry of a list given entry by entry (Linkage's gauges).
struct ListEntry {
    uint32_t offset = 0;   // within the record
    uint32_t address = 0;  // as the file holds it
    std::string leads_to{};
};

struct Field {
    std::string name{};
    uint32_t offset = 0;
    FieldType type = FieldType::word;
    // word, address, function, list: the word as the file holds it;
    // int32; f64; point; box; a list given entry by entry.
    std::variant<uint32_t, int32_t, double, host::Point, host::Box, std::vector<ListEntry>> value{};
    std::optional<std::string> leads_to{};    // a pointer: where it leads, or "null"
    std::optional<std::string> label{};       // a number's name: help id, event, value token, kind
    std::optional<std::string> value_name{};  // source.token: the name render's --value takes
    std::optional<uint32_t> end_offset{};     // a list given entry by entry: its null
};

// Bytes of a record that no host reads, from the record layout.
struct ReservedRange {
    uint32_t offset = 0;
    uint32_t size = 0;
    bool zero = true;  // every byte is zero
};

struct RecordDescription {
    std::string record{};  // ModuleLinkage, GaugeHeader, NeedleElement, MouseRect, ...
    uint32_t address = 0;
    std::optional<uint32_t> file_offset{};
    uint32_t size = 0;            // the bytes the host reads
    std::vector<Field> fields{};  // in byte order as declared
    std::vector<ReservedRange> reserved{};
    std::optional<std::string> not_understood{};  // a layout or kind the host does not know
    std::optional<std::string> ends_at{};         // a header shorter than its layout
};

struct CalibrationPointDescription {
    size_t index = 0;
    uint32_t address = 0;
    std::optional<uint32_t> file_offset{};
    int32_t x = 0;
    int32_t y = 0;
    double value = 0;
    double host_f64 = 0;
    double direction = 0;            // degrees clockwise from straight up, in [0, 360)
    double unwrapped_direction = 0;  // counted on along the table, only growing
};

struct FailureBindingDescription {
    size_t index = 0;
    uint32_t address = 0;
    uint32_t failure_key = 0;
    uint32_t action = 0;
};

struct FailureListDescription {
    uint32_t address = 0;
    std::vector<FailureBindingDescription> bindings{};  // before the all-zero end
};

// The bitmap an element names: drawn at its size, in the module but not
// drawn (why), or missing from the module (no width, no error).
struct ElementBitmap {
    uint32_t id = 0;
    bool present = false;
    std::optional<int32_t> width{};
    std::optional<int32_t> height{};
    std::optional<std::string> error{};
};

struct ElementDescription {
    RecordDescription record{};
    std::string path{};  // "0", "0.1": its place in the tree
    bool needle = false;
    std::vector<CalibrationPointDescription> calibration_points{};  // a needle's
    ElementBitmap bitmap{};
    std::optional<FailureListDescription> failure_list{};
    std::vector<ElementDescription> children{};
};

struct MouseRectDescription {
    RecordDescription record{};
    size_t index = 0;
    int depth = 0;  // parent rectangles open around it
};

struct MouseRectsDescription {
    std::optional<std::string> source{};  // "header", "install"; none for an unknown layout
    std::optional<uint32_t> address{};
    std::vector<MouseRectDescription> entries{};  // the end entry included
    std::optional<std::string> not_read{};        // why the list is not read
};

struct GaugeDescription {
    std::string name{};
    uint32_t layout = 0;
    std::string kind{};  // as panelhost list names it
    std::optional<std::string> not_understood{};
    RecordDescription header{};
    std::vector<ElementDescription> elements{};  // the tree's top
    MouseRectsDescription mouse_rects{};
};

struct SectionDescription {
    std::string name{};
    uint32_t address = 0;
    uint32_t size = 0;
    uint32_t file_offset = 0;
    uint32_t file_size = 0;
    bool code = false;
    bool writable = false;
};

struct ImageDescription {
    uint32_t preferred_base = 0;
    uint32_t size = 0;
    std::optional<uint32_t> entry_point{};
    std::vector<SectionDescription> sections{};
};

struct ExportDescription {
    std::string name{};
    uint32_t address = 0;
    std::optional<uint32_t> file_offset{};
};

struct ImportDescription {
    std::string name{};
    std::vector<std::string> functions{};  // "#5" by ordinal
};

struct UnreadableGaugeDescription {
    size_t index = 0;                   // in Linkage's list
    std::optional<std::string> name{};  // none when unreadable too
    uint32_t address = 0;               // of its header
    std::string record{};               // the record and field that lead astray
    std::optional<uint32_t> record_address{};
    std::optional<uint32_t> file_offset{};
    std::string message{};
};

struct DecodedBitmap {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t bits_per_pixel = 0;
    size_t palette_entries = 0;
    bool bottom_up = true;
};

struct BitmapDescription {
    uint32_t id = 0;
    uint32_t language = 0;
    uint32_t address = 0;
    std::optional<uint32_t> file_offset{};
    uint32_t bytes = 0;
    std::optional<DecodedBitmap> decoded{};
    std::optional<std::string> error{};  // the decoder's, when it does not decode
};

struct TranslationDescription {
    uint32_t language = 0;
    uint32_t code_page = 0;
};

struct VersionDescription {
    std::optional<std::string> error{};  // the resource is missing or damaged
    std::string file_version{};          // "1.0.0.1"
    std::string product_version{};
    std::vector<TranslationDescription> translations{};
    // table key ("040904b0") -> string name -> value
    std::map<std::string, std::map<std::string, std::string>> strings{};
};

struct ValueNameDescription {
    std::optional<std::string> name{};  // none for a token the host has no name for
    uint32_t token = 0;
    std::optional<std::string> unit{};
};

struct ModuleDescription {
    std::string file{};
    bool runnable = true;
    std::optional<std::string> not_run{};
    ImageDescription image{};
    std::vector<ExportDescription> exports{};
    std::vector<ImportDescription> imports{};
    RecordDescription linkage{};
    RecordDescription import_table{};
    std::vector<GaugeDescription> gauges{};
    std::vector<UnreadableGaugeDescription> unreadable{};
    std::vector<BitmapDescription> bitmaps{};
    VersionDescription version{};
    std::vector<ValueNameDescription> value_names{};
};

// A folder or cabinet of XML gauges, which holds no records: the gauges it
// holds, by name.
struct XmlModuleDescription {
    std::string file{};
    std::string kind{};  // "xml-folder", "cabinet"
    std::string not_run{};
    std::vector<std::string> gauges{};
};

// Runs module code of a runnable module (a layout-610 gauge's install
// routine, a layout-800 button's default click) to find what only running
// shows; a read-only module's records are described as they are. Gauges
// whose records cannot be followed are listed under `unreadable`.
// `only_gauge` keeps one gauge's records.
host::Result<ModuleDescription> describe_module(
    const host::LoadedModule& module, const host::ModuleRecords& records,
    const host::GaugeHeaderRecord* only_gauge = nullptr);

XmlModuleDescription describe_xml_module(const std::string& file, std::string_view kind,
                                         const std::vector<std::string>& gauges);

}  // namespace panelhost
