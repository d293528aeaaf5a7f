/*
 * Copies calibration records into needle-scale points in their given order, leaving out each
 * record's address and host_f64.
 */
#include "records/calibration.h"

namespace host {

std::vector<CalibrationPoint> calibration_table(std::span<const CalibrationPointRecord> points) {
    std::vector<CalibrationPoint> table;
    for (const CalibrationPointRecord& p : points) table.push_back({{p.x, p.y}, p.value});
    return table;
}

}  // namespace host
