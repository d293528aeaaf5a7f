// The unit a dial shows its reading in. The simulator hands a needle the
// value of a token in the token's own unit and the gauge converts it; which
// unit it converts to is told by the token and by the conversion's slope:
// one knot reads 1.151 on a dial in miles per hour, 1.852 in kilometres.
#pragma once

#include <cstdint>
#include <string_view>

namespace host::vocabulary {

// "mph", "°F", "psi"; empty when the token's dials are not known.
std::string_view dial_unit(uint32_t token, double reading_per_value);

}  // namespace host::vocabulary
