// A pixel position: x to the right, y down the screen, as every bitmap and
// record of a gauge counts them.
#pragma once

#include <cstdint>

namespace host {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Point&) const = default;
};

}  // namespace host
