#include "render/needle_range.h"

#include <algorithm>

#include "render/reading_search.h"
#include "vocabulary/dial_units.h"
#include "vocabulary/value_tokens.h"

namespace host::render {

Result<NeedleRange> needle_range(const GaugeDriver& gauge, const ElementRecord& needle) {
    NeedleRange range;
    if (const auto* token = vocabulary::find_value_token(needle.source.token))
        range.value_unit = std::string(token->unit);
    if (needle.calibration_points.empty())
        return Error::at("NeedleElement", needle.address, "a needle without calibration points")
            .within(gauge.module().file(), gauge.header().gauge_name);
    auto [low, high] =
        std::minmax_element(needle.calibration_points.begin(), needle.calibration_points.end(),
                            [](const auto& a, const auto& b) { return a.value < b.value; });
    range.reading_low = low->value;
    range.reading_high = high->value;

    // From 0 to the value at which the needle reaches the far end of its
    // scale, whichever end the reading climbs toward.
    auto at_zero = gauge.reading(needle, 0);
    auto far = gauge.reading(needle, 1e6);
    if (!at_zero || !far) return (at_zero ? far : at_zero).error();
    const bool rising = *far >= *at_zero;
    auto top = value_for_reading(gauge, needle, rising ? range.reading_high : range.reading_low);
    if (!top) return top.error();
    range.high = *top;
    // The conversion's slope, measured inside the scale where nothing clamps.
    auto quarter = gauge.reading(needle, *top / 4);
    auto half = gauge.reading(needle, *top / 2);
    if (!quarter || !half) return (quarter ? half : quarter).error();
    range.reading_unit =
        std::string(vocabulary::dial_unit(needle.source.token, (*half - *quarter) / (*top / 4)));
    return range;
}

}  // namespace host::render
