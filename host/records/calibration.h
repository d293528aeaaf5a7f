// A needle's calibration table as the record reader found it, handed to the
// needle arithmetic of formats/needle_scale.h.
#pragma once

#include <span>
#include <vector>

#include "core/result.h"
#include "formats/needle_scale.h"
#include "records/gauge_records.h"

namespace host {

// An empty span gives an empty table; the points are neither sorted nor checked here.
std::vector<CalibrationPoint> calibration_table(std::span<const CalibrationPointRecord> points);

// The inner call passes a vector of CalibrationPoint, which does not convert to a span of records,
// so it reaches the needle arithmetic's overload instead of calling itself.
inline std::vector<double> calibration_directions(std::span<const CalibrationPointRecord> points,
                                                  Point position) {
    return calibration_directions(calibration_table(points), position);
}

inline Result<NeedleDirection> needle_direction(std::span<const CalibrationPointRecord> points,
                                                Point position, double reading) {
    return needle_direction(calibration_table(points), position, reading);
}

// The element's own points convert to a span, which selects the overload above.
inline Result<NeedleDirection> needle_direction(const ElementRecord& needle, double reading) {
    return needle_direction(needle.calibration_points, needle.position, reading);
}

}  // namespace host
