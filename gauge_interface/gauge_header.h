// Gauge headers. Two layouts live side by side: 610 carries seven routines
// through which the gauge hands each stage of its life to the host; 800
// carries none, is run by the host itself and reports to service_callback.
// Bytes 0 to 47 mean the same in both and form GaugeHeader, the first member
// of either layout, so every list and back pointer names a GaugeHeader.
#pragma once

#include <cstddef>
#include <cstdint>

#include "element_records.h"
#include "gauge_call.h"
#include "mouse_records.h"
#include "records_packing.h"

GAUGE_RECORDS_BEGIN

inline constexpr uint32_t HEADER_LAYOUT_CLASSIC = 610;
inline constexpr uint32_t HEADER_LAYOUT_SERVICED = 800;

// The seven routines of a layout-610 header; each returns the result of the
// last host service it called.
using GaugeRoutine = uint32_t(GAUGE_CALL*)();
using GaugeRoutineWithWord = uint32_t(GAUGE_CALL*)(uint32_t word);

struct GaugeHeader {
    uint32_t header_version;             // HEADER_LAYOUT_*
    const char* gauge_name;              // NUL-terminated, matched by panel entries
    ElementHeader* const* element_list;  // null-terminated top-level elements
    GaugeRoutine on_query;               // null in layout 800, as are the six below
    GaugeRoutineWithWord on_install;
    GaugeRoutine on_initialize;
    GaugeRoutine on_update;
    GaugeRoutineWithWord on_generate;
    GaugeRoutine on_draw;
    GaugeRoutine on_kill;
    uint32_t reserved_40;
    uint32_t nominal_size;  // the host's nominal size of the gauge
};

static_assert(sizeof(GaugeHeader) == 48);
static_assert(offsetof(GaugeHeader, header_version) == 0);
static_assert(offsetof(GaugeHeader, gauge_name) == 4);
static_assert(offsetof(GaugeHeader, element_list) == 8);
static_assert(offsetof(GaugeHeader, on_query) == 12);
static_assert(offsetof(GaugeHeader, on_install) == 16);
static_assert(offsetof(GaugeHeader, on_initialize) == 20);
static_assert(offsetof(GaugeHeader, on_update) == 24);
static_assert(offsetof(GaugeHeader, on_generate) == 28);
static_assert(offsetof(GaugeHeader, on_draw) == 32);
static_assert(offsetof(GaugeHeader, on_kill) == 36);
static_assert(offsetof(GaugeHeader, reserved_40) == 40);
static_assert(offsetof(GaugeHeader, nominal_size) == 44);

struct ClassicGaugeHeader {
    GaugeHeader common;  // header_version 610
    uint32_t reserved_48[10];
};

static_assert(sizeof(ClassicGaugeHeader) == 88);
static_assert(offsetof(ClassicGaugeHeader, common) == 0);
static_assert(offsetof(ClassicGaugeHeader, reserved_48) == 48);

// Reports a phase of a layout-800 gauge's life; only service code 2 matters.
using ServiceCallback = void(GAUGE_CALL*)(GaugeHeader* header, uint32_t service_code,
                                          uint32_t extra);

struct ServicedGaugeHeader {
    GaugeHeader common;  // header_version 800
    uint32_t reserved_48[8];
    MouseRect* mouse_rects;            // the gauge's MouseRect list
    ServiceCallback service_callback;  // null when the gauge is data only
    uint32_t user_data;                // the gauge's own word; 0 as built
    const char* parameters;            // instance parameter string, the host's
    uint32_t reserved_96[52];
};

static_assert(sizeof(ServicedGaugeHeader) == 304);
static_assert(offsetof(ServicedGaugeHeader, common) == 0);
static_assert(offsetof(ServicedGaugeHeader, reserved_48) == 48);
static_assert(offsetof(ServicedGaugeHeader, mouse_rects) == 80);
static_assert(offsetof(ServicedGaugeHeader, service_callback) == 84);
static_assert(offsetof(ServicedGaugeHeader, user_data) == 88);
static_assert(offsetof(ServicedGaugeHeader, parameters) == 92);
static_assert(offsetof(ServicedGaugeHeader, reserved_96) == 96);

// A layout-800 header from the common part the host hands back. The common
// part is the first member, so the two addresses are the same.
inline ServicedGaugeHeader* serviced_header(GaugeHeader* header) {
    return reinterpret_cast<ServicedGaugeHeader*>(header);
}

GAUGE_RECORDS_END
