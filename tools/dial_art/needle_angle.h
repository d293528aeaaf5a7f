// Where the host turns a needle for a reading: each calibration point gives
// the needle's direction at that point's value, and between two successive
// points the direction follows the reading linearly.
#pragma once

#include <span>
#include <vector>

#include "../../analog/dial_geometry.h"

// Degrees clockwise from straight up, image y pointing down; in [0, 360).
double direction_degrees(double from_x, double from_y, double to_x, double to_y);

class NeedleScale {
  public:
    // The points must run clockwise about the needle's position and their
    // values must rise or fall steadily; throws std::invalid_argument if not.
    NeedleScale(const NeedlePlacement& needle, std::span<const ScalePoint> points);

    // Degrees clockwise from straight up. Directions are unwrapped so that
    // successive points always turn clockwise, by more than 0 and at most a
    // full turn: a table whose last point repeats its first spans 360.
    // Readings beyond the table hold at its end points.
    double angle_at(double reading) const;

  private:
    std::vector<double> values_;
    std::vector<double> angles_;
};
