// The records of the Tavelin_Airspeed_MPH gauge: one needle over a dial
// marked in miles per hour.
#include <array>

#include "airspeed_callbacks.h"
#include "airspeed_dial.h"
#include "airspeed_resources.h"
#include "classic_records.h"

namespace {

constexpr uint32_t NOMINAL_SIZE = 91;
constexpr uint32_t TOKEN_AIRSPEED_KNOTS = 61;
constexpr uint32_t HELP_AIRSPEED = 41473;  // 0xA201

// These records form a ring: header leads to element_list, then background, needles, needle and
// back to header.common. Declaring three of them first lets binding and the needle take their
// addresses before the definitions below.
extern ClassicGaugeHeader header;
extern StaticImageElement background;
extern std::array<MouseRect, 3> mouse_rects;

constexpr ClassicGaugeBinding binding = {&header.common, &background, mouse_rects.data()};

// The background and the needle share this one list.
constinit const FailureList failures = failure_list(6, 2);

// Not const, because needle_element takes a mutable reference. The needle keeps a pointer to these
// eight points, so they need static storage.
constinit std::array calibration = calibration_table(airspeed_dial::SCALE);

constinit NeedleElement needle = needle_element({.resource_id = AIRSPEED_NEEDLE_BITMAP,
                                                 .placement = airspeed_dial::NEEDLE,
                                                 .token = TOKEN_AIRSPEED_KNOTS,
                                                 .source_callback = airspeed_mph_callback,
                                                 .failures = failures.data()},
                                                &header.common, calibration);

// The null entry ends the list, so another needle goes before it.
constinit ElementHeader* const needles[] = {&needle.header, nullptr};

constinit StaticImageElement background =
    background_element(AIRSPEED_FACE_BITMAP, &header.common, needles, failures.data());

constinit ElementHeader* const element_list[] = {&background.header, nullptr};

// One region with its tooltip, then its end, then the list end. The length must match the extern
// declaration above, and each opened parent needs its own RECT_END_PARENT before the list end.
constinit std::array<MouseRect, 3> mouse_rects = {
    tooltip_rect(RECT_PARENT, {0, 0, 0, 0}, HELP_AIRSPEED),
    tooltip_rect(RECT_END_PARENT),
    tooltip_rect(RECT_END_OF_LIST),
};

constinit ClassicGaugeHeader header =
    classic_header<binding>(AIRSPEED_GAUGE_NAME, element_list, NOMINAL_SIZE);

}  // namespace

extern "C" {
constinit ModuleLinkage<2> Linkage = classic_module_linkage(&header.common);
}
