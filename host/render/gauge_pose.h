// What a gauge shows at one moment, found by running its code: for a
// layout-800 gauge the face its set-up chose from the parameter string, for
// a layout-610 gauge the reading each needle's source_callback returns for
// the simulator value and the direction its calibration table gives for
// that reading. Drawing (gauge_painter.h) only composes what this found.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "records/calibration.h"
#include "records/gauge_records.h"
#include "render/gauge_module.h"
#include "runtime/call_recorder.h"
#include "runtime/gauge_driver.h"

namespace host::render {

struct GaugeInputs {
    // The instance's parameter string; none leaves `parameters` null.
    std::optional<std::string> parameters;
    // The simulator's current value of each token; a token not given reads 0.
    std::map<uint32_t, double> values;

    double value_of(uint32_t token) const {
        auto found = values.find(token);
        return found == values.end() ? 0.0 : found->second;
    }
};

struct NeedlePose {
    const ElementRecord* needle = nullptr;
    double value = 0;    // what the host stored in the needle's ValueSource
    double reading = 0;  // what its source_callback returned
    NeedleDirection direction;
};

struct GaugePose {
    const GaugeHeaderRecord* header = nullptr;
    // The first element's bitmap as the host loads it: for a layout-800
    // gauge, the resource_id after service code 2.
    uint32_t face = 0;
    // A layout-800 gauge's tooltip after set-up: its first MouseRect's
    // help_id, which the parameter string may have changed.
    std::optional<uint32_t> tooltip;
    std::vector<NeedlePose> needles;  // in element-tree order
    // What the gauge's set-up asked of the host (a layout-800 gauge's
    // start-close sends its event here); the host does nothing with it.
    std::vector<HostCall> set_up_calls;
    // A gauge whose code is not run (another author's): only its first
    // element's bitmap, over the whole box, as the simulator's first frame
    // starts.
    bool first_frame_only = false;
};

// Runs the gauge through its driver (runtime/gauge_driver.h): a layout-800
// gauge's set-up, then every needle's reading. Every call starts from the
// gauge as the module was built (a face an earlier set-up chose is put back
// first), so poses do not depend on each other. A gauge without a MouseRect
// list poses with no tooltip; one without an element cannot be posed.
Result<GaugePose> pose_gauge(GaugeModule& module, const GaugeHeaderRecord& header,
                             const GaugeInputs& inputs);

// Puts back what a layout-800 gauge's set-up may have changed in the
// module's own records (the face and tooltip it was built with), as if the
// module were freshly loaded. pose_gauge does this first itself.
void restore_built_records(const GaugeHeaderRecord& header);

// A needle of the gauge's pose for a simulator value, read through its
// driver.
Result<NeedlePose> pose_needle(const GaugeDriver& gauge, const ElementRecord& needle, double value);

}  // namespace host::render
