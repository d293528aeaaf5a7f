// Building blocks for the records of a classic gauge, so that each gauge's
// record file states only its own numbers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "classic_routines.h"
#include "dial_geometry.h"
#include "element_records.h"
#include "gauge_header.h"
#include "module_linkage.h"
#include "mouse_records.h"

// Every needle made by needle_element gets this rate. NeedleDescription has no field for it, so a
// change here reaches all the gauges that use the builder.
inline constexpr int32_t NEEDLE_RATE = 4;

// The binding is a template argument because the routines are plain static functions with no
// parameter that names their gauge. Each binding therefore gets its own set. The name and element
// list are kept as pointers and must live as long as the header.
template <const ClassicGaugeBinding& gauge>
constexpr ClassicGaugeHeader classic_header(const char* name, ElementHeader* const* element_list,
                                            uint32_t nominal_size) {
    using Routines = ClassicRoutines<gauge>;
    return {.common =
                {
                    .header_version = HEADER_LAYOUT_CLASSIC,
                    .gauge_name = name,
                    .element_list = element_list,
                    .on_query = Routines::query,
                    .on_install = Routines::install,
                    .on_initialize = Routines::initialize,
                    .on_update = Routines::update,
                    .on_generate = Routines::generate,
                    .on_draw = Routines::draw,
                    .on_kill = Routines::kill,
                    .reserved_40 = 0,
                    .nominal_size = nominal_size,
                },
            .reserved_48 = {}};
}

// The needles hang from the background through next_elements, so a gauge's element list needs only
// the background itself. The image_record pointer starts null and is filled by the host during
// install, so the resulting record must stay writable.
constexpr StaticImageElement background_element(uint32_t resource_id, GaugeHeader* gauge,
                                                ElementHeader* const* needles,
                                                const FailureBinding* failures) {
    return {.header = {.element_kind = ELEMENT_STATIC_IMAGE,
                       .resource_id = resource_id,
                       .position = {0, 0},
                       .host_xy = {0, 0},
                       .pivot = {0, 0},
                       .gauge = gauge,
                       .host_link = nullptr,
                       .next_elements = needles,
                       .failures = failures,
                       .image_flags = IMAGE_TRANSPARENT,
                       .reserved_52 = 0,
                       .reserved_56 = 0},
            .image_record = nullptr,
            .reserved_64 = {}};
}

// Copies the points in the order given, with N taken from the array. The airspeed point {298, 120,
// 60} becomes x 298, y 120, value 60, with host_f64 at zero.
template <size_t N>
constexpr std::array<CalibrationPoint, N> calibration_table(const ScalePoint (&scale)[N]) {
    std::array<CalibrationPoint, N> table{};
    for (size_t i = 0; i < N; ++i) {
        table[i] = {.x = scale[i].x, .y = scale[i].y, .value = scale[i].value, .host_f64 = 0};
    }
    return table;
}

// Filled with designated initializers, which must follow the order of these fields. Naming them
// keeps resource_id and token, both uint32_t, from being swapped unnoticed.
struct NeedleDescription {
    uint32_t resource_id;
    NeedlePlacement placement;
    uint32_t token;  // the host's identifier of the driving value
    SourceCallback source_callback;
    // May be null, as for the oil temperature needle, which has no failure list.
    const FailureBinding* failures;
};

// Pointer and count come from the same array, so they cannot disagree: the airspeed scale gives 8.
// The needle does not own the array, which must outlive it; the non-const reference also refuses a
// temporary.
template <size_t N>
constexpr NeedleElement needle_element(const NeedleDescription& needle, GaugeHeader* gauge,
                                       std::array<CalibrationPoint, N>& calibration) {
    // Position and pivot name one point in two bitmaps. For the airspeed needle, its own pixel
    // (50, 8) lies on background pixel (151, 151).
    return {.header = {.element_kind = ELEMENT_NEEDLE,
                       .resource_id = needle.resource_id,
                       .position = {needle.placement.position_x, needle.placement.position_y},
                       .host_xy = {0, 0},
                       .pivot = {needle.placement.pivot_x, needle.placement.pivot_y},
                       .gauge = gauge,
                       .host_link = nullptr,
                       .next_elements = nullptr,
                       .failures = needle.failures,
                       .image_flags = IMAGE_TRANSPARENT | IMAGE_NEEDLE_OR_BUTTON,
                       .reserved_52 = 0,
                       .reserved_56 = 0},
            .source = {.token = needle.token,
                       .host_word_a = 0,
                       .host_word_b = 0,
                       .value = 0,
                       .host_value = 0},
            .source_callback = needle.source_callback,
            .reserved_92 = {},
            .calibration = calibration.data(),
            .calibration_count = uint32_t(N),
            .needle_rate = NEEDLE_RATE,
            .reserved_124 = {}};
}

// A tooltip-only rectangle entry: a parent region, its end, or the list end.
constexpr MouseRect tooltip_rect(uint32_t kind, PixelBox box = {}, uint32_t help_id = 0) {
    // The end entries use the defaults, a zero box and help id 0. No entry made here has a click
    // function, so a clickable region needs a different builder.
    return {.rect_kind = kind,
            .box = box,
            .cursor = CURSOR_NONE,
            .help_id = help_id,
            .click_flags = 0,
            .event_id = 0,
            .click_fn = nullptr,
            .rect_data = 0};
}

// A failure list of one binding: the binding, the all-zero end entry and the
// extra zero entry that follows it.
using FailureList = std::array<FailureBinding, 3>;
constexpr FailureList failure_list(uint32_t failure_key, uint32_t action) {
    // For example, failure_list(6, 2) gives {6, 2}, {0, 0}, {0, 0}.
    return {{{failure_key, action}, {0, 0}, {0, 0}}};
}

// The Linkage of a module that holds one classic gauge.
constexpr ModuleLinkage<2> classic_module_linkage(GaugeHeader* gauge) {
    // The two gauge slots hold the single gauge and the null after it, which is why the type is
    // ModuleLinkage<2>.
    return {.module_id = MODULE_ID,
            .module_init = module_init,
            .module_deinit = module_deinit,
            .module_flags = 0,
            .module_version = 0,
            .link_version = 0,
            .gauges = {gauge, nullptr}};
}
