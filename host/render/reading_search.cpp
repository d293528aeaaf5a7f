/*
 * Inverts a needle's conversion numerically, by running its callback at trial values and closing
 * in on the one that gives the wanted reading. The overload that takes a token builds a driver,
 * picks the needle from gauge_needles and hands over to the overload that takes a needle. A driver
 * error ends the search at once.
 */
#include "render/reading_search.h"

#include <cmath>
#include <string>

#include "core/number_text.h"
#include "vocabulary/value_tokens.h"

namespace host::render {
namespace {

void collect_needles(const ElementRecord& element, std::vector<const ElementRecord*>& needles) {
    if (element.is_needle()) needles.push_back(&element);
    for (const ElementRecord& child : element.children) collect_needles(child, needles);
}

}  // namespace

std::vector<const ElementRecord*> gauge_needles(const GaugeHeaderRecord& header) {
    std::vector<const ElementRecord*> needles;
    for (const ElementRecord& element : header.elements) collect_needles(element, needles);
    return needles;
}

Result<double> value_for_reading(const LoadedModule& module, const GaugeHeaderRecord& header,
                                 uint32_t token, double reading) {
    auto gauge = GaugeDriver::create(module, header);
    if (!gauge) return gauge.error();
    // Gathers the tokens of the needles passed over, so that the error after the loop can list
    // them.
    std::string tokens;
    for (const ElementRecord* needle : gauge_needles(header)) {
        if (needle->source.token == token) {
            auto value = value_for_reading(*gauge, *needle, reading);
            if (!value)
                return Error::plain("gauge \"" + header.gauge_name + "\", needle reading " +
                                    vocabulary::value_token_label(token) + ": " +
                                    value.error().message);
            return value;
        }
        tokens +=
            (tokens.empty() ? "" : ", ") + vocabulary::value_token_label(needle->source.token);
    }
    return Error::plain(
        "gauge \"" + header.gauge_name + "\" has no needle reading " +
        vocabulary::value_token_label(token) +
        (tokens.empty() ? " (it has no needle)" : " (its needles read " + tokens + ")"));
}

Result<double> value_for_reading(const GaugeDriver& gauge, const ElementRecord& needle,
                                 double reading) {
    if (!std::isfinite(reading)) return Error::plain("the reading is not a finite number");
    // The signed distance from the wanted reading, positive when the needle reads too high; adding
    // `reading` back gives what the needle showed.
    auto miss = [&](double value) -> Result<double> {
        auto got = gauge.reading(needle, value);
        if (!got) return got.error();
        return *got - reading;
    };
    auto at_zero = miss(0);
    if (!at_zero) return at_zero.error();
    if (*at_zero == 0) return 0.0;
    double lowest = reading + *at_zero, highest = lowest;
    // Widen outward from 0 on both sides until the reading is passed.
    for (double reach = 1; reach < 1e18; reach *= 2) {
        // With a callback that doubles its value and a reading of 10, miss(0) is -10; the edges up
        // to 4 and -4 stay negative, 8 gives +6, and halving between 0 and 8 returns 5.
        for (double edge : {reach, -reach}) {
            auto far = miss(edge);
            if (!far) return far.error();
            // A NaN has no sign: when the miss at 0 is positive, the test below would take it for
            // a crossing.
            if (std::isnan(*far)) continue;
            lowest = std::min(lowest, reading + *far);
            highest = std::max(highest, reading + *far);
            if ((*far > 0) == (*at_zero > 0) && *far != 0) continue;
            double near = 0, beyond = edge;  // miss(near) has the sign of at_zero
            for (int step = 0; step < 200; ++step) {
                const double middle = (near + beyond) / 2;
                // No double lies between the two ends any more, so further halving would change
                // nothing.
                if (middle == near || middle == beyond) break;
                auto m = miss(middle);
                if (!m) return m.error();
                // An exact hit moves `beyond`, not `near`, so where a clamp gives many values the
                // same reading the search goes on toward the one closest to 0.
                if (*m != 0 && (*m > 0) == (*at_zero > 0))
                    near = middle;
                else
                    beyond = middle;
            }
            return beyond;
        }
    }
    return Error::plain("the needle never reads " + number_text(reading) + "; it reads from " +
                        number_text(lowest) + " to " + number_text(highest));
}

}  // namespace host::render
