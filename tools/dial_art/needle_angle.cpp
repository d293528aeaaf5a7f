#include "needle_angle.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

double direction_degrees(double from_x, double from_y, double to_x, double to_y) {
    const double degrees = std::atan2(to_x - from_x, from_y - to_y) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

NeedleScale::NeedleScale(const NeedlePlacement& needle, std::span<const ScalePoint> points) {
    if (points.size() < 2) throw std::invalid_argument("a scale needs at least two points");
    for (const ScalePoint& point : points) {
        double angle = direction_degrees(needle.position_x, needle.position_y, point.x, point.y);
        if (!angles_.empty()) {
            const double previous = angles_.back();
            angle = previous + std::fmod(angle - std::fmod(previous, 360) + 720, 360);
            if (angle == previous) angle += 360;  // the same direction again: a full turn
        }
        angles_.push_back(angle);
        values_.push_back(point.value);
    }
    const bool rising = values_[1] > values_[0];
    for (size_t i = 1; i < values_.size(); ++i) {
        if (values_[i] == values_[i - 1] || (values_[i] > values_[i - 1]) != rising) {
            throw std::invalid_argument("scale values must rise or fall steadily");
        }
    }
}

double NeedleScale::angle_at(double reading) const {
    const bool rising = values_.back() > values_.front();
    const auto before = [rising](double a, double b) { return rising ? a < b : a > b; };
    if (!before(values_.front(), reading)) return angles_.front();
    for (size_t i = 1; i < values_.size(); ++i) {
        if (!before(values_[i], reading)) {
            const double t = (reading - values_[i - 1]) / (values_[i] - values_[i - 1]);
            return angles_[i - 1] + t * (angles_[i] - angles_[i - 1]);
        }
    }
    return angles_.back();
}
