// The records a gauge module exports, read byte by byte at their offsets
// into plain host-side values. Each record keeps its address in this
// process, so that tests can compare pointers (an element's `gauge` with its
// header's address, a callback's argument with a needle's ValueSource), and
// a copy of its bytes as they stood when read, for checks on reserved words.
//
// The reader follows every pointer from `Linkage` the way the host does and
// checks that it lies inside the image, that strings end within it and that
// lists end, each within the limits of record_limits.h; it never follows
// host-owned fields (image_record, parameters, the service table). Of a
// gauge's element_list it takes the first entry, where the gauge's element
// tree starts; a header it reads as far as its layout goes and no further
// than the next record of the module. It reads what it does not understand
// as far as the layouts go: a header of any header_version by its first 48
// bytes, which every layout shares, and an element of any element_kind by
// its 60-byte ElementHeader, children included. Messages tell addresses as
// the module's own (image/image_range.h); a record keeps its address in
// this process.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/point.h"
#include "core/result.h"
#include "image/pe_image.h"
#include "records/record_layout.h"
#include "records/record_limits.h"

namespace host {

struct Box {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const Box&) const = default;
};

struct ValueSourceRecord {
    uint32_t address = 0;
    uint32_t token = 0;
    uint32_t host_word_a = 0;
    uint32_t host_word_b = 0;
    double value = 0;
    double host_value = 0;
};

struct CalibrationPointRecord {
    uint32_t address = 0;
    int32_t x = 0;
    int32_t y = 0;
    double value = 0;
    double host_f64 = 0;
};

struct FailureBindingRecord {
    uint32_t address = 0;
    uint32_t failure_key = 0;
    uint32_t action = 0;
};

struct MouseRectRecord {
    uint32_t address = 0;
    uint32_t rect_kind = 0;
    Box box;
    int32_t cursor = 0;
    uint32_t help_id = 0;
    uint32_t click_flags = 0;
    uint32_t event_id = 0;
    uint32_t click_fn = 0;
    uint32_t rect_data = 0;

    // An entry of another kind is kept as read: its 44 bytes are the same
    // fields, but what the host does with it is not known.
    bool known_kind() const { return rect_kind <= layout::mouse_rect::kind_close; }
};

// A StaticImageElement or a NeedleElement; the fields of the other kind
// stay zero. An element of another kind keeps only its ElementHeader.
struct ElementRecord {
    uint32_t address = 0;
    // 80 or 96 for a static image, 224 for a needle, 60 for another kind
    std::vector<uint8_t> bytes;

    uint32_t element_kind = 0;
    uint32_t resource_id = 0;
    Point position;
    Point host_xy;
    Point pivot;
    uint32_t gauge = 0;
    uint32_t host_link = 0;
    uint32_t next_elements = 0;
    uint32_t failures = 0;
    uint32_t image_flags = 0;

    uint32_t image_record = 0;  // static image

    ValueSourceRecord source;  // needle, from here on
    uint32_t source_callback = 0;
    uint32_t calibration = 0;
    uint32_t calibration_count = 0;
    int32_t needle_rate = 0;
    std::vector<CalibrationPointRecord> calibration_points;

    std::vector<FailureBindingRecord> failure_bindings;  // before the all-zero end
    std::vector<ElementRecord> children;                 // through next_elements

    bool is_needle() const { return element_kind == layout::element::kind_needle; }
    bool is_static_image() const { return element_kind == layout::element::kind_static_image; }
    bool known_kind() const { return is_needle() || is_static_image(); }
};

struct GaugeHeaderRecord {
    uint32_t address = 0;
    // 88 (layout 610), 304 (layout 800), or the 48 bytes every layout
    // shares; fewer where the next record or the image's end comes first,
    // but never fewer than reach the fields of the layout.
    std::vector<uint8_t> bytes;
    // What ends the header before its layout's size: "StaticImageElement
    // 0x10002130", "the end of the image"; empty for a whole header.
    std::string ends_at;

    uint32_t header_version = 0;
    uint32_t gauge_name_address = 0;
    std::string gauge_name;
    uint32_t element_list = 0;
    // The element tree the host draws: element_list's first entry, none
    // when that is null or element_list is.
    std::vector<ElementRecord> elements;
    // The word after that first entry, which the host does not read: the
    // null that ends the list in our modules, and anything at all in some
    // others; none when it lies outside the image.
    std::optional<uint32_t> element_list_next;
    std::array<uint32_t, 7> routines{};  // on_query .. on_kill
    uint32_t nominal_size = 0;
    uint32_t mouse_rects_address = 0;  // layout 800
    uint32_t service_callback = 0;     // layout 800
    uint32_t user_data = 0;            // layout 800
    uint32_t parameters = 0;           // layout 800
    // Layout 800: the list at mouse_rects, its end entry included. A
    // layout-610 gauge hands its list to the host only at install time; see
    // read_mouse_rects.
    std::vector<MouseRectRecord> mouse_rects;

    uint32_t routine(layout::ClassicRoutine r) const { return routines[size_t(r)]; }
    bool is_layout_610() const { return header_version == layout::header::version_610; }
    bool is_layout_800() const { return header_version == layout::header::version_800; }
    bool known_layout() const { return is_layout_610() || is_layout_800(); }
};

struct LinkageRecord {
    uint32_t address = 0;
    uint32_t module_id = 0;
    uint32_t module_init = 0;
    uint32_t module_deinit = 0;
    uint32_t module_flags = 0;
    uint32_t module_version = 0;
    uint32_t link_version = 0;
    std::vector<uint32_t> gauges;  // the header pointers before the null
};

struct ImportEntryRecord {
    uint32_t address = 0;
    uint32_t entry_id = 0;
    uint32_t table = 0;
};

struct ImportTableRecord {
    uint32_t address = 0;
    std::vector<ImportEntryRecord> entries;  // the end entry (entry_id 0) included
};

// A gauge whose records cannot be followed: its place in Linkage's list,
// its header's address, its name when that much can be read, and the error,
// which names the record and field that lead astray.
struct UnreadableGauge {
    size_t index = 0;
    uint32_t address = 0;
    std::string name;
    Error error;
};

struct ModuleRecords {
    LinkageRecord linkage;
    ImportTableRecord import_table;
    std::vector<GaugeHeaderRecord> gauges;  // in Linkage order
    // read_readable_records: the gauges left out of `gauges`, in Linkage order.
    std::vector<UnreadableGauge> unreadable;
};

// A library that lacks either of the two exports every gauge module has is
// no gauge module at all, which is said in those words first.
Status require_gauge_exports(const LoadedModule& module);

// Everything reachable from the exports `Linkage` and `ImportTable`; any
// record that cannot be followed fails the whole reading.
Result<ModuleRecords> read_module_records(const LoadedModule& module);
Result<ModuleRecords> read_module_records(const ImageRange& image, uint32_t linkage,
                                          uint32_t import_table);
// The same, gauge by gauge: a gauge whose records cannot be followed goes
// into `unreadable` and the reading goes on. Only Linkage, its list and
// ImportTable must be whole.
Result<ModuleRecords> read_readable_records(const LoadedModule& module);
Result<ModuleRecords> read_readable_records(const ImageRange& image, uint32_t linkage,
                                            uint32_t import_table);

// Each reading below stays within `budget`; without one it has a budget of
// its own.
Result<GaugeHeaderRecord> read_gauge_header(const ImageRange& image, uint32_t address);
Result<GaugeHeaderRecord> read_gauge_header(const ImageRange& image, uint32_t address,
                                            RecordBudget& budget);
// An element and its children; header_version decides a static image's size.
Result<ElementRecord> read_element(const ImageRange& image, uint32_t address,
                                   uint32_t header_version);
// The trees of every element of a list, which together may name each
// element only once; `list` names the list in messages.
Result<std::vector<ElementRecord>> read_element_trees(const ImageRange& image,
                                                      const std::vector<uint32_t>& elements,
                                                      uint32_t header_version,
                                                      const std::string& list,
                                                      RecordBudget& budget);
// A MouseRect list up to and including its end entry.
Result<std::vector<MouseRectRecord>> read_mouse_rects(const ImageRange& image, uint32_t address);
Result<std::vector<MouseRectRecord>> read_mouse_rects(const ImageRange& image, uint32_t address,
                                                      RecordBudget& budget);

}  // namespace host
