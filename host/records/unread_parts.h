// What the reader leaves unread of a record whose kind it does not know,
// said once for every tool that shows or checks records.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/gauge_records.h"

namespace host {

// "header_version 900 is no layout this host knows: only bytes 0 to 47,
// which every layout shares, are read"; empty for layouts 610 and 800.
std::string unread_part(const GaugeHeaderRecord& header);
// "element_kind 7 is no kind this host knows: only its 60-byte
// ElementHeader is read"; empty for static images and needles.
std::string unread_part(const ElementRecord& element);
// "rect_kind 4 is no kind this host knows: the entry is neither hit-tested
// nor counted in the nesting"; empty for kinds 0 to 3.
std::string unread_part(const MouseRectRecord& rect);
// "MouseRect[1] has rect_kind 4, which this host does not know", for the
// list's first such entry, where what a click does is not known; nothing
// when the host knows every kind.
std::optional<std::string> unknown_rect_entry(const std::vector<MouseRectRecord>& rects);

}  // namespace host
