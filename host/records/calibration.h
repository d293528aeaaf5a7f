// Where a needle points for a reading: its calibration table places each
// value at a point of the background, and the needle points from its
// position toward that point. Directions are degrees clockwise from
// straight up, with screen y growing downward.
#pragma once

#include <span>
#include <vector>

#include "core/result.h"
#include "records/gauge_records.h"

namespace host {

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
// it, a step in [0, 360).
std::vector<double> calibration_directions(std::span<const CalibrationPointRecord> points,
                                           Point position);

// The reading interpolated linearly between the two successive points whose
// values enclose it (values may fall along the table as well as rise), and
// held at the end point nearest in value beyond the table.
Result<NeedleDirection> needle_direction(std::span<const CalibrationPointRecord> points,
                                         Point position, double reading);
inline Result<NeedleDirection> needle_direction(const ElementRecord& needle, double reading) {
    return needle_direction(needle.calibration_points, needle.position, reading);
}

}  // namespace host
