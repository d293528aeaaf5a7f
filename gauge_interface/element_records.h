// Element records: bitmaps drawn as they stand, and needles that turn over a
// calibration table. Every element record begins with an ElementHeader, so a
// list of elements is a list of ElementHeader pointers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gauge_call.h"
#include "geometry.h"
#include "records_packing.h"

struct GaugeHeader;

GAUGE_RECORDS_BEGIN

enum ElementKind : uint32_t {
    ELEMENT_STATIC_IMAGE = 0,
    ELEMENT_NEEDLE = 1,
};

// image_flags bits. The transparency flag makes the host leave pure black
// (0, 0, 0) pixels undrawn; bit 2 is set on needles and button images.
inline constexpr uint32_t IMAGE_TRANSPARENT = 1;
inline constexpr uint32_t IMAGE_NEEDLE_OR_BUTTON = 2;

// One host failure and what the host does with the element while it holds.
// A list ends with an all-zero entry, which the modules follow with one more.
struct FailureBinding {
    uint32_t failure_key;  // the host's failure identifier; 0 ends the list
    uint32_t action;       // the host's code for the element's behaviour
};

static_assert(sizeof(FailureBinding) == 8);
static_assert(offsetof(FailureBinding, failure_key) == 0);
static_assert(offsetof(FailureBinding, action) == 4);

struct ElementHeader {
    uint32_t element_kind;                // ElementKind
    uint32_t resource_id;                 // bitmap resource of this module
    PixelPoint position;                  // where pivot lies on the background
    PixelPoint host_xy;                   // the host's; 0 in the module
    PixelPoint pivot;                     // turning point, in the element's own bitmap
    GaugeHeader* gauge;                   // owning header, set at build time
    void* host_link;                      // the host's; null in the module
    ElementHeader* const* next_elements;  // null-terminated child list, or null
    const FailureBinding* failures;       // failure list, or null
    uint32_t image_flags;                 // IMAGE_* bits
    uint32_t reserved_52;
    uint32_t reserved_56;
};

static_assert(sizeof(ElementHeader) == 60);
static_assert(offsetof(ElementHeader, element_kind) == 0);
static_assert(offsetof(ElementHeader, resource_id) == 4);
static_assert(offsetof(ElementHeader, position) == 8);
static_assert(offsetof(ElementHeader, host_xy) == 16);
static_assert(offsetof(ElementHeader, pivot) == 24);
static_assert(offsetof(ElementHeader, gauge) == 32);
static_assert(offsetof(ElementHeader, host_link) == 36);
static_assert(offsetof(ElementHeader, next_elements) == 40);
static_assert(offsetof(ElementHeader, failures) == 44);
static_assert(offsetof(ElementHeader, image_flags) == 48);
static_assert(offsetof(ElementHeader, reserved_52) == 52);
static_assert(offsetof(ElementHeader, reserved_56) == 56);

// A bitmap drawn as it stands, as it sits beside a layout-610 header.
struct StaticImageElement {
    ElementHeader header;
    // The host's record of the loaded bitmap, written while it installs the
    // element; byte 4 of that record begins the bitmap's size. Null in the module.
    void* image_record;
    uint32_t reserved_64[4];
};

static_assert(sizeof(StaticImageElement) == 80);
static_assert(offsetof(StaticImageElement, header) == 0);
static_assert(offsetof(StaticImageElement, image_record) == 60);
static_assert(offsetof(StaticImageElement, reserved_64) == 64);

// The same bitmap element beside a layout-800 header: four more reserved words.
struct StaticImageElement800 {
    StaticImageElement image;
    uint32_t reserved_80[4];
};

static_assert(sizeof(StaticImageElement800) == 96);
static_assert(offsetof(StaticImageElement800, image) == 0);
static_assert(offsetof(StaticImageElement800, image.image_record) == 60);
static_assert(offsetof(StaticImageElement800, reserved_80) == 80);

// The simulator value that drives a needle. The host stores the current value
// of token in value before it calls the needle's source_callback.
struct ValueSource {
    uint32_t token;        // the host's identifier of the simulator value
    uint32_t host_word_a;  // the host's
    uint32_t host_word_b;  // the host's
    double value;          // current value, written by the host
    double host_value;     // the host's
};

static_assert(sizeof(ValueSource) == 28);
static_assert(offsetof(ValueSource, token) == 0);
static_assert(offsetof(ValueSource, host_word_a) == 4);
static_assert(offsetof(ValueSource, host_word_b) == 8);
static_assert(offsetof(ValueSource, value) == 12);
static_assert(offsetof(ValueSource, host_value) == 20);

// Turns the source's value into the reading that the calibration table places.
using SourceCallback = double(GAUGE_CALL*)(ValueSource* source);

// The needle points at (x, y) of the background when the reading is value.
struct CalibrationPoint {
    int32_t x;
    int32_t y;
    double value;
    double host_f64;  // the host's; 0 in the module
};

static_assert(sizeof(CalibrationPoint) == 24);
static_assert(offsetof(CalibrationPoint, x) == 0);
static_assert(offsetof(CalibrationPoint, y) == 4);
static_assert(offsetof(CalibrationPoint, value) == 8);
static_assert(offsetof(CalibrationPoint, host_f64) == 16);

struct NeedleElement {
    ElementHeader header;
    ValueSource source;
    SourceCallback source_callback;
    uint32_t reserved_92[5];
    CalibrationPoint* calibration;  // array of calibration_count points, clockwise
    uint32_t calibration_count;
    // Written by the module, as built (4), read by the host while it draws:
    // how quickly the host lets the drawn needle follow a new reading. The
    // unit is the host's; the module passes the number over as it stands.
    int32_t needle_rate;
    uint32_t reserved_124[25];
};

static_assert(sizeof(NeedleElement) == 224);
static_assert(offsetof(NeedleElement, header) == 0);
static_assert(offsetof(NeedleElement, source) == 60);
static_assert(offsetof(NeedleElement, source.value) == 72);
static_assert(offsetof(NeedleElement, source_callback) == 88);
static_assert(offsetof(NeedleElement, reserved_92) == 92);
static_assert(offsetof(NeedleElement, calibration) == 112);
static_assert(offsetof(NeedleElement, calibration_count) == 116);
static_assert(offsetof(NeedleElement, needle_rate) == 120);
static_assert(offsetof(NeedleElement, reserved_124) == 124);

GAUGE_RECORDS_END
