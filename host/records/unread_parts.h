// What the reader leaves unread of a record whose kind it does not know,
// said once for every tool that shows or checks records.
#pragma once

#include <string>

#include "records/gauge_records.h"

namespace host {

// "header_version 900 is no layout this host knows: only bytes 0 to 47,
// which every layout shares, are read"; empty for layouts 610 and 800.
std::string unread_part(const GaugeHeaderRecord& header);
// "element_kind 7 is no kind this host knows: only its 60-byte
// ElementHeader is read"; empty for static images and needles.
std::string unread_part(const ElementRecord& element);

}  // namespace host
