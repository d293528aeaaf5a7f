// A window's whole background: its own drawing, then the plates, mounts
// and labels of its gauges, then the windscreen hole.
#pragma once

#include <string>
#include <vector>

#include "bitmap_file.h"
#include "paint.h"
#include "panel_layout.h"

struct Background {
    RgbImage image;
    std::vector<Box> fixtures;  // what the window's own drawing keeps clear of gauges
};

Background draw_background(const LayoutWindow& window);

// Pure black outside the windscreen, or a windscreen that is not pure
// black: the first such pixel, described; empty when there is none.
std::string hole_fault(const RgbImage& image, const LayoutWindow& window);
