// Draws one panel window: its background (pure black left out, so the view
// would show through) or a neutral plate, then each gauge in the order of
// its lines, posed by running its code and drawn into the box its line
// gives. A gauge whose code fails is drawn as a struck-out box and
// reported, so one bad gauge does not hide the rest of the window.
//
// With the overlay, every mouse rectangle is outlined with its tooltip, and
// a click area that a later gauge covers (the later gauge is drawn, and
// hit-tested, on top of it) is marked.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "panel/window_layout.h"
#include "records/gauge_records.h"
#include "render/gauge_module.h"
#include "render/gauge_pose.h"
#include "render/surface.h"

namespace host::panel {

struct PlacedGauge {
    render::GaugeModule* module = nullptr;
    const GaugeHeaderRecord* header = nullptr;
    render::GaugeInputs inputs;  // the line's parameter string and the values
    double x = 0;
    double y = 0;
    std::optional<double> w;
    std::optional<double> h;
    std::string label;  // how messages name it: "gauge03"
};

struct WindowContent {
    cairo_surface_t* background = nullptr;  // the caller's; null for a plate
    WindowGeometry geometry;
    std::vector<PlacedGauge> gauges;
};

struct DrawnGauge {
    Rect rect;  // window pixels
    render::GaugePose pose;
};

struct GaugeProblem {
    size_t gauge = 0;  // index into WindowContent::gauges
    Error error;
};

struct CoveredClick {
    size_t gauge = 0;  // whose click area
    Rect area;
    size_t covered_by = 0;
    double share = 0;  // of the area that the later gauge covers, 0 to 1
};

struct WindowPicture {
    render::Surface picture;
    std::vector<std::optional<DrawnGauge>> gauges;  // empty where a gauge failed
    std::vector<GaugeProblem> problems;
    std::vector<CoveredClick> covered;
};

Result<WindowPicture> draw_window(const WindowContent& content, bool overlay);

}  // namespace host::panel
