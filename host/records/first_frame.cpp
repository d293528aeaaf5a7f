#include "records/first_frame.h"

#include "records/module_resources.h"

namespace host {

FirstFrame read_first_frame(const LoadedModule& module, const GaugeHeaderRecord& header) {
    FirstFrame frame;
    if (header.is_layout_800()) frame.mouse_rects = header.mouse_rects;
    if (header.elements.empty()) {
        frame.bitmap_problem = "the gauge has no element";
        return frame;
    }
    frame.bitmap_id = header.elements.front().resource_id;
    frame.bitmap_present = bool(module.find_resource(kResourceBitmap, frame.bitmap_id));
    auto bitmap = read_bitmap_resource(module, frame.bitmap_id);
    if (bitmap)
        frame.bitmap.emplace(std::move(*bitmap));
    else
        frame.bitmap_problem = bitmap.error().message;
    return frame;
}

}  // namespace host
