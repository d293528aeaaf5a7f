// The records of the Tavelin_Oil gauge: a dual oil temperature and pressure
// instrument whose two needles share one bitmap.
#include <array>

#include "classic_records.h"
#include "oil_callbacks.h"
#include "oil_dial.h"
#include "oil_resources.h"

namespace {

constexpr uint32_t NOMINAL_SIZE = 115;
constexpr uint32_t TOKEN_OIL_TEMPERATURE = 147;
constexpr uint32_t TOKEN_OIL_PRESSURE = 148;
constexpr uint32_t HELP_OIL_TEMPERATURE = 42277;  // 0xA525
constexpr uint32_t HELP_OIL_PRESSURE = 42278;     // 0xA526

extern ClassicGaugeHeader header;
extern StaticImageElement background;
extern std::array<MouseRect, 7> mouse_rects;

constexpr ClassicGaugeBinding binding = {&header.common, &background, mouse_rects.data()};

constinit const FailureList pressure_failures = failure_list(2, 2);

constinit std::array temperature_calibration = calibration_table(oil_dial::TEMPERATURE_SCALE);
constinit std::array pressure_calibration = calibration_table(oil_dial::PRESSURE_SCALE);

constinit NeedleElement temperature_needle =
    needle_element({.resource_id = OIL_NEEDLE_BITMAP,
                    .placement = oil_dial::TEMPERATURE_NEEDLE,
                    .token = TOKEN_OIL_TEMPERATURE,
                    .source_callback = oil_temperature_callback,
                    .failures = nullptr},
                   &header.common, temperature_calibration);

constinit NeedleElement pressure_needle = needle_element({.resource_id = OIL_NEEDLE_BITMAP,
                                                          .placement = oil_dial::PRESSURE_NEEDLE,
                                                          .token = TOKEN_OIL_PRESSURE,
                                                          .source_callback = oil_pressure_callback,
                                                          .failures = pressure_failures.data()},
                                                         &header.common, pressure_calibration);

constinit ElementHeader* const needles[] = {&temperature_needle.header, &pressure_needle.header,
                                            nullptr};

constinit StaticImageElement background =
    background_element(OIL_FACE_BITMAP, &header.common, needles, nullptr);

constinit ElementHeader* const element_list[] = {&background.header, nullptr};

// The upper half of the face, with the temperature window, and the lower
// half, with the pressure window, each carry their tooltip. The lower one
// begins at row 151, so row 150 belongs only to the whole-gauge region.
constinit std::array<MouseRect, 7> mouse_rects = {
    tooltip_rect(RECT_PARENT),
    tooltip_rect(RECT_PARENT, {0, 0, 300, 150}, HELP_OIL_TEMPERATURE),
    tooltip_rect(RECT_END_PARENT),
    tooltip_rect(RECT_PARENT, {0, 151, 300, 150}, HELP_OIL_PRESSURE),
    tooltip_rect(RECT_END_PARENT),
    tooltip_rect(RECT_END_PARENT),
    tooltip_rect(RECT_END_OF_LIST),
};

constinit ClassicGaugeHeader header =
    classic_header<binding>(OIL_GAUGE_NAME, element_list, NOMINAL_SIZE);

}  // namespace

extern "C" {
constinit ModuleLinkage<2> Linkage = classic_module_linkage(&header.common);
}
