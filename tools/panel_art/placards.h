// Where a gauge's mount, its label and its group's plate lie on the
// background, all derived from the gauge's box, so that the art follows
// panel.cfg wherever a gauge is moved.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "paint.h"
#include "panel_layout.h"

Box gauge_box(const PanelGauge& g);
// The outer edge of what the background draws under the gauge.
Box mount_box(const PanelGauge& g);
// The label's ink; for a lamp the lens it is printed on.
Box label_box(cairo_t* cr, const PanelGauge& g);
// A group's plate: its gauges and labels with a margin, and room for its
// title on the top edge. Empty for a group without a title.
Box plate_box(cairo_t* cr, const GaugeGroup& group);

void draw_plate(cairo_t* cr, const GaugeGroup& group);
void draw_mount(cairo_t* cr, const PanelGauge& g);
void draw_label(cairo_t* cr, const PanelGauge& g);

// Labels and plates that leave the window or cover a gauge, another label or
// another plate, and mounts, labels and plates that cover what the window's
// own drawing keeps clear (`fixtures`): one line per fault, empty when the
// placards fit.
std::vector<std::string> placard_faults(cairo_t* cr, const LayoutWindow& window,
                                        const std::vector<Box>& fixtures);
