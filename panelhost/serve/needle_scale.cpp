#include "needle_scale.h"

#include <algorithm>
#include <cmath>

#include "render/gauge_pose.h"
#include "render/reading_search.h"
#include "runtime/needle_driver.h"
#include "vocabulary/value_tokens.h"

namespace panelhost::serve {
namespace {

// The unit a dial shows its reading in. The simulator hands the value in
// its own unit; the gauge converts. Which dial unit a gauge converts to is
// told by the conversion it makes: one knot reads 1.151 on a dial in miles
// per hour.
std::string reading_unit(uint32_t token, double reading_per_unit) {
    namespace v = host::vocabulary;
    if (token == v::kTokenAirspeed) {
        if (std::abs(reading_per_unit - 1.151) < 0.01) return "mph";
        if (std::abs(reading_per_unit - 1.852) < 0.01) return "km/h";
        return "knots";
    }
    if (token == v::kTokenOilTemperature) return "°F";
    if (token == v::kTokenOilPressure) return "psi";
    return "";
}

}  // namespace

host::Result<NeedleView> move_needle(const host::ElementRecord& needle, NeedleView view,
                                     double value) {
    auto pose = host::render::pose_needle(needle, value);
    if (!pose) return pose.error();
    view.value = value;
    view.reading = pose->reading;
    view.direction = pose->direction.degrees;
    return view;
}

host::Result<NeedleView> describe_needle(const host::ElementRecord& needle, double value) {
    NeedleView view;
    view.token = needle.source.token;
    if (const auto* token = host::vocabulary::find_value_token(view.token))
        view.value_unit = std::string(token->unit);
    if (needle.calibration_points.empty()) return host::Error::plain("needle without calibration");
    auto [low, high] =
        std::minmax_element(needle.calibration_points.begin(), needle.calibration_points.end(),
                            [](const auto& a, const auto& b) { return a.value < b.value; });
    view.reading_low = low->value;
    view.reading_high = high->value;

    // The slider runs from 0 to the value at which the needle reaches the
    // far end of its scale, whichever end the value climbs toward.
    auto at_zero = host::read_needle(needle, 0);
    auto far = host::read_needle(needle, 1e6);
    if (!at_zero || !far) return (at_zero ? far : at_zero).error();
    const bool rising = *far >= *at_zero;
    auto top =
        host::render::value_for_reading(needle, rising ? view.reading_high : view.reading_low);
    if (!top) return top.error();
    view.low = 0;
    view.high = *top;
    // The conversion's slope, measured inside the scale where nothing clamps.
    auto quarter = host::read_needle(needle, *top / 4);
    auto half = host::read_needle(needle, *top / 2);
    if (!quarter || !half) return (quarter ? half : quarter).error();
    view.reading_unit = reading_unit(view.token, (*half - *quarter) / (*top / 4));
    return move_needle(needle, view, value);
}

}  // namespace panelhost::serve
