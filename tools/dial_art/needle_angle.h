// Where the host turns a needle for a reading, for drawing a dial's marks
// and its previews: the host's own needle arithmetic (formats/needle_scale.h)
// on the numbers that a dial's records and its art share.
#pragma once

#include <span>
#include <vector>

#include "../../analog/dial_geometry.h"
#include "formats/needle_scale.h"

class NeedleScale {
  public:
    // Throws std::invalid_argument for a table without points.
    NeedleScale(const NeedlePlacement& needle, std::span<const ScalePoint> points);

    // Degrees clockwise from straight up, unwrapped as the host unwraps the
    // table: a table whose last point repeats its first spans 360. Readings
    // beyond the table hold at its end points.
    double angle_at(double reading) const;

  private:
    host::Point position_;
    std::vector<host::CalibrationPoint> points_;
};
