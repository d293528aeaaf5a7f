#include "formats/needle_scale.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace host {
namespace {

double wrap(double degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
    double wrapped = std::fmod(degrees, 360.0);
    return wrapped < 0 ? wrapped + 360.0 : wrapped;
}

NeedleDirection at(double unwrapped) {
    return {unwrapped, wrap(unwrapped)};
}

}  // namespace

double direction_to(Point from, Point point) {
    // In doubles: the difference of two 32-bit positions may not fit one.
    double dx = double(point.x) - double(from.x);
    double dy = double(point.y) - double(from.y);
    // atan2(east, north), with north pointing up the screen (-y).
    return wrap(std::atan2(dx, -dy) * 180.0 / std::numbers::pi);
}

std::vector<double> calibration_directions(std::span<const CalibrationPoint> points,
                                           Point position) {
    std::vector<double> directions;
    double previous = 0;
    for (const CalibrationPoint& p : points) {
        double direction = direction_to(position, p.at);
        // Directions 350 and then 10 give wrap(-340) = 20, so the second is stored as 370.
        directions.push_back(directions.empty() ? direction
                                                : directions.back() + wrap(direction - previous));
        previous = direction;
    }
    return directions;
}

Result<NeedleDirection> needle_direction(std::span<const CalibrationPoint> points, Point position,
                                         double reading) {
    if (points.empty()) return Error::plain("the needle has no calibration points");
    if (std::isnan(reading)) return Error::plain("the reading is not a number");
    // A value that is not a finite number places no reading: every span it
    // bounds would turn the needle by not-a-number degrees.
    for (size_t i = 0; i < points.size(); ++i)
        if (!std::isfinite(points[i].value))
            return Error::plain("calibration point " + std::to_string(i) +
                                " has a value that is not a finite number");
    std::vector<double> directions = calibration_directions(points, position);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        double v0 = points[i].value;
        double v1 = points[i + 1].value;
        if (reading < std::min(v0, v1) || reading > std::max(v0, v1)) continue;
        if (v0 == v1) return at(directions[i]);
        double t = (reading - v0) / (v1 - v0);
        return at(directions[i] + t * (directions[i + 1] - directions[i]));
    }
    // Beyond the table: hold at the end whose value lies nearer.
    double to_first = std::abs(reading - points.front().value);
    double to_last = std::abs(reading - points.back().value);
    return at(to_first <= to_last ? directions.front() : directions.back());
}

}  // namespace host
