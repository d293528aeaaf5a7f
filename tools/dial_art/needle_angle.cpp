/*
 * Copies a dial's placement and calibration records into the host's types once, at construction,
 * then leaves every angle to host::needle_direction and turns its errors into exceptions.
 */
#include "needle_angle.h"

#include <stdexcept>

NeedleScale::NeedleScale(const NeedlePlacement& needle, std::span<const ScalePoint> points)
    : position_{needle.position_x, needle.position_y} {
    if (points.empty()) throw std::invalid_argument("a scale needs at least one point");
    for (const ScalePoint& point : points) points_.push_back({{point.x, point.y}, point.value});
}

double NeedleScale::angle_at(double reading) const {
    auto direction = host::needle_direction(points_, position_, reading);
    if (!direction) throw std::invalid_argument(direction.error().text());
    return direction->unwrapped;
}
