// Byte offsets and sizes of the records a gauge module exports, as the host
// reads them. The host keeps its own copy of these numbers, separate from the
// modules' declarations, so that reading a built module checks its bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace host::layout {

// Bytes of a record that no host reads, [from, to): zero in a module built
// as a host expects, and shown, checked and left alone as such. A range
// ends at the record's end where the record is shorter (an older module's
// header).
struct ReservedBytes {
    uint32_t from = 0;
    uint32_t to = 0;
};

namespace linkage {
inline constexpr uint32_t module_id = 0;
inline constexpr uint32_t module_init = 4;
inline constexpr uint32_t module_deinit = 8;
inline constexpr uint32_t module_flags = 12;
inline constexpr uint32_t module_version = 16;
inline constexpr uint32_t link_version = 20;
inline constexpr uint32_t gauges = 24;  // null-terminated list of GaugeHeader pointers
}  // namespace linkage

namespace import_table {
inline constexpr uint32_t entry_id = 0;
inline constexpr uint32_t table = 4;
inline constexpr uint32_t entry_size = 8;
inline constexpr uint32_t service_table_entry = 15;
}  // namespace import_table

namespace header {
inline constexpr uint32_t header_version = 0;
inline constexpr uint32_t gauge_name = 4;
inline constexpr uint32_t element_list = 8;
inline constexpr uint32_t routines = 12;  // seven function fields, layout 610
inline constexpr uint32_t nominal_size = 44;
inline constexpr uint32_t mouse_rects = 80;       // layout 800
inline constexpr uint32_t service_callback = 84;  // layout 800
inline constexpr uint32_t user_data = 88;         // layout 800
inline constexpr uint32_t parameters = 92;        // layout 800
inline constexpr uint32_t version_610 = 610;
inline constexpr uint32_t version_800 = 800;
inline constexpr uint32_t size_610 = 88;
inline constexpr uint32_t size_800 = 304;
inline constexpr uint32_t common_size = 48;  // the bytes that mean the same in every layout
// The bytes up to and including the last field the host reads; the rest of
// a record is reserved, and an older module's header may end before it.
inline constexpr uint32_t fields_610 = common_size;
inline constexpr uint32_t fields_800 = parameters + 4;
// Between the routines and nominal_size, in every layout.
inline constexpr std::array<ReservedBytes, 1> reserved_common = {
    {{routines + 7 * 4, nominal_size}}};
inline constexpr std::array<ReservedBytes, 1> reserved_610 = {{{common_size, size_610}}};
inline constexpr std::array<ReservedBytes, 2> reserved_800 = {
    {{common_size, mouse_rects}, {fields_800, size_800}}};
}  // namespace header

// The seven routines of a layout-610 header, in the order of their fields.
enum class ClassicRoutine { query, install, initialize, update, generate, draw, kill };
inline constexpr std::array<std::string_view, 7> kClassicRoutineNames = {
    "on_query", "on_install", "on_initialize", "on_update", "on_generate", "on_draw", "on_kill"};
inline constexpr uint32_t routine_offset(ClassicRoutine r) {
    return header::routines + 4 * uint32_t(r);
}
inline constexpr std::string_view routine_name(ClassicRoutine r) {
    return kClassicRoutineNames[size_t(r)];
}
// install and generate take one word from the host; the others none.
inline constexpr bool routine_takes_word(ClassicRoutine r) {
    return r == ClassicRoutine::install || r == ClassicRoutine::generate;
}

namespace element {
inline constexpr uint32_t element_kind = 0;
inline constexpr uint32_t resource_id = 4;
inline constexpr uint32_t position = 8;
inline constexpr uint32_t host_xy = 16;
inline constexpr uint32_t pivot = 24;
inline constexpr uint32_t gauge = 32;
inline constexpr uint32_t host_link = 36;
inline constexpr uint32_t next_elements = 40;
inline constexpr uint32_t failures = 44;
inline constexpr uint32_t image_flags = 48;
inline constexpr uint32_t header_size = 60;
inline constexpr uint32_t kind_static_image = 0;
inline constexpr uint32_t kind_needle = 1;
inline constexpr std::array<ReservedBytes, 1> reserved = {{{image_flags + 4, header_size}}};
}  // namespace element

namespace static_image {
inline constexpr uint32_t image_record = 60;
inline constexpr uint32_t size_610 = 80;  // beside layout-610 headers
inline constexpr uint32_t size_800 = 96;  // beside layout-800 headers
// After image_record to the record's end, whichever size it has.
inline constexpr uint32_t reserved_from = image_record + 4;
}  // namespace static_image

// The host's record of a loaded bitmap, to which image_record points.
namespace image_record {
inline constexpr uint32_t size_field = 4;  // width, then height, int32 each
}

namespace needle {
inline constexpr uint32_t source = 60;  // a ValueSource
inline constexpr uint32_t source_callback = 88;
inline constexpr uint32_t calibration = 112;
inline constexpr uint32_t calibration_count = 116;
inline constexpr uint32_t needle_rate = 120;
inline constexpr uint32_t size = 224;
inline constexpr std::array<ReservedBytes, 2> reserved = {
    {{source_callback + 4, calibration}, {needle_rate + 4, size}}};
}  // namespace needle

namespace value_source {
inline constexpr uint32_t token = 0;
inline constexpr uint32_t host_word_a = 4;
inline constexpr uint32_t host_word_b = 8;
inline constexpr uint32_t value = 12;
inline constexpr uint32_t host_value = 20;
inline constexpr uint32_t size = 28;
}  // namespace value_source

namespace calibration_point {
inline constexpr uint32_t x = 0;
inline constexpr uint32_t y = 4;
inline constexpr uint32_t value = 8;
inline constexpr uint32_t host_f64 = 16;
inline constexpr uint32_t size = 24;
}  // namespace calibration_point

namespace failure_binding {
inline constexpr uint32_t failure_key = 0;
inline constexpr uint32_t action = 4;
inline constexpr uint32_t size = 8;
}  // namespace failure_binding

namespace mouse_rect {
inline constexpr uint32_t rect_kind = 0;
inline constexpr uint32_t box = 4;  // x, y, width, height
inline constexpr uint32_t cursor = 20;
inline constexpr uint32_t help_id = 24;
inline constexpr uint32_t click_flags = 28;
inline constexpr uint32_t event_id = 32;
inline constexpr uint32_t click_fn = 36;
inline constexpr uint32_t rect_data = 40;
inline constexpr uint32_t size = 44;
inline constexpr uint32_t kind_end = 0;
inline constexpr uint32_t kind_parent = 1;
inline constexpr uint32_t kind_child = 2;
inline constexpr uint32_t kind_close = 3;
}  // namespace mouse_rect

namespace click_context {
inline constexpr uint32_t gauge = 8;
inline constexpr uint32_t size = 12;
}  // namespace click_context

}  // namespace host::layout
