// A gauge line of a window section as the simulator reads it:
//
//     gaugeNN=Module!Gauge, x, y[, w[, h[, parameters]]]
//
// each part with the place where it is written. gauge_line.h reads it.
#pragma once

#include <optional>
#include <string>

#include "config/source_pieces.h"

namespace host::panel {

enum class GaugeForm {
    module_and_gauge,  // Module!Gauge
    dotted,            // Module.Gauge, without "!" (older form; split at the first "."
                       // after the module's folders)
    module_only,       // Module: the module's only gauge
};

struct GaugeEntry {
    int number = 0;  // NN of gaugeNN, 00 to 99; gaps are allowed
    TextAt key;      // "gauge03" as written
    GaugeForm form = GaugeForm::module_and_gauge;
    // "Sarvek_Instr", "Maker\Overhead" (folders of the gauges folder, as
    // written), "Maker.r001.P04"; without spaces around it.
    TextAt module;
    std::optional<TextAt> gauge;  // "GPS_Toggle", "Avionics Switch"; empty in the bare form
    IntAt x, y;
    // Empty when not written or written empty ("24,80,221,,CP"): the gauge
    // keeps its aspect, or its own size when both are empty.
    std::optional<IntAt> width, height;
    std::optional<TextAt> parameters;             // as it stands; at is its first character
    std::optional<SourcePos> parameters_comment;  // a "//" in the parameter string

    // The parameter string without a trailing "//" comment and the spaces
    // before it: what the gauge sees if the simulator cuts comments off.
    std::string parameters_before_comment() const;
};

}  // namespace host::panel
