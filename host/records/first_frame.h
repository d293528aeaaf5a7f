// What a gauge shows before any code of it has run, read from its records
// alone: the simulator's first frame of it starts from its first element's
// bitmap, and a layout-800 header names its mouse rectangles itself. This
// is all a panel can draw of a gauge that is not run, such as one of a
// module mapped for reading only (image/pe_image.h).
//
//     auto frame = host::read_first_frame(module, header);
//     if (frame.bitmap) draw(*frame.bitmap);             // pure black left undrawn
//     if (frame.mouse_rects) outline(*frame.mouse_rects);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/dib_bitmap.h"
#include "image/pe_image.h"
#include "records/gauge_records.h"

namespace host {

struct FirstFrame {
    // The first element's resource_id; 0 when the gauge has no element.
    uint32_t bitmap_id = 0;
    // That bitmap, decoded; or else why not, in words: "the gauge has no
    // element", "no resource of type 2, id 150", "... does not decode".
    std::optional<DibBitmap> bitmap;
    std::string bitmap_problem;
    // Whether the module holds that bitmap, drawn or not (a form this host
    // cannot read, a damaged one).
    bool bitmap_present = false;
    // Layout 800: the list that mouse_rects names, its end entry included
    // (empty when mouse_rects is null). Nothing for layout 610, whose list
    // the host receives only from its install routine, nor for a layout the
    // host does not know.
    std::optional<std::vector<MouseRectRecord>> mouse_rects;
};

// Reads only: no code of the module runs, so it serves a runnable module
// and a read-only one alike.
FirstFrame read_first_frame(const LoadedModule& module, const GaugeHeaderRecord& header);

}  // namespace host
