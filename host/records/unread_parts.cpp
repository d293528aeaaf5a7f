/*
 * Words the notice for a header or element whose layout or kind is unknown, building its byte
 * counts from the layout constants so that the text follows them.
 */
#include "records/unread_parts.h"

namespace host {

std::string unread_part(const GaugeHeaderRecord& header) {
    if (header.known_layout()) return "";
    // common_size is a count and the message names the last byte, hence 48 - 1 = 47.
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

}  // namespace host
