// The bodies of the API's requests, each read into its own type: a JSON
// object with the fields it needs, each of the right kind and in range, or
// a message saying which is not.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/result.h"

namespace panelhost::serve {

struct ClickRequest {
    size_t gauge = 0;
    double x = 0, y = 0;  // fractions of the gauge's width and height, 0 to 1
};

struct NeedleRequest {
    size_t gauge = 0;
    size_t needle = 0;
    double value = 0;  // the simulator's value, or with `reading` the dial's figure
    bool reading = false;
};

struct WindowRequest {
    size_t window = 0;
    bool visible = false;
};

host::Result<ClickRequest> parse_click(std::string_view body);
host::Result<NeedleRequest> parse_needle(std::string_view body);
host::Result<WindowRequest> parse_window(std::string_view body);

// ?after=SEQ of /api/state: a log sequence number, 0 when absent.
host::Result<uint64_t> parse_after(std::string_view value);

}  // namespace panelhost::serve
