// Where a needle points for a reading: a calibration table places each value
// at a point of the background, and the needle points from its position
// toward that point. Directions are degrees clockwise from straight up, with
// screen y growing downward. Plain arithmetic on the table's numbers, so
// that the generator of the dial art marks each scale where the host turns
// the needle.
#pragma once

#include <span>
#include <vector>

#include "core/point.h"
#include "core/result.h"

namespace host {

struct CalibrationPoint {
    Point at;      // the point of the background the needle points at...
    double value;  // ...when the reading is this
};

struct NeedleDirection {
    // Unwrapped along the table: successive points always turn clockwise,
    // so this may exceed 360 (a full-turn scale ends one turn after it began).
    double unwrapped = 0;
    double degrees = 0;  // the same in [0, 360)
};

// Direction of `point` seen from `from`, in [0, 360).
double direction_to(Point from, Point point);

// The directions of the table's points from `position`, unwrapped: the
// first in [0, 360), each later one the previous plus the clockwise step to
// it, a step in [0, 360). Two successive points in the same direction are
// no step at all: the needle stands still between their values.
std::vector<double> calibration_directions(std::span<const CalibrationPoint> points,
                                           Point position);

// The reading interpolated linearly between the first two successive points
// whose values enclose it (values may fall along the table as well as rise,
// and need not keep to one way), and held at the end point nearest in value
// beyond the table. A table holding a value that is not a finite number is
// refused, whatever the reading.
Result<NeedleDirection> needle_direction(std::span<const CalibrationPoint> points, Point position,
                                         double reading);

}  // namespace host
