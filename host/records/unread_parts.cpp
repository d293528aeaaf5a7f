/*
 * Puts into words what a record of unknown kind leaves unread. Each unread_part overload returns
 * an empty string for a known kind, so callers can test the text itself, while unknown_rect_entry
 * applies the same known_kind test across a whole list.
 */
#include "records/unread_parts.h"

namespace host {

std::string unread_part(const GaugeHeaderRecord& header) {
    if (header.known_layout()) return "";
    // common_size is a count of bytes, 48, so the last shared byte is number 47.
    return "header_version " + std::to_string(header.header_version) +
           " is no layout this host knows: only bytes 0 to " +
           std::to_string(layout::header::common_size - 1) +
           ", which every layout shares, are read";
}

std::string unread_part(const ElementRecord& element) {
    if (element.known_kind()) return "";
    return "element_kind " + std::to_string(element.element_kind) +
           " is no kind this host knows: only its " + std::to_string(layout::element::header_size) +
           "-byte ElementHeader is read";
}

std::string unread_part(const MouseRectRecord& rect) {
    if (rect.known_kind()) return "";
    return "rect_kind " + std::to_string(rect.rect_kind) +
           " is no kind this host knows: the entry is neither hit-tested nor counted in the "
           "nesting";
}

// The index counts from 0, and entries after the first unknown one are not mentioned. An empty
// list gives nothing.
std::optional<std::string> unknown_rect_entry(const std::vector<MouseRectRecord>& rects) {
    for (size_t i = 0; i < rects.size(); ++i)
        if (!rects[i].known_kind())
            return "MouseRect[" + std::to_string(i) + "] has rect_kind " +
                   std::to_string(rects[i].rect_kind) + ", which this host does not know";
    return std::nullopt;
}

}  // namespace host
