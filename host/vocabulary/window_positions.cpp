/*
 * Holds the nine screen anchor points and finds one by using its code as the index.
 */
#include "vocabulary/window_positions.h"

#include <array>

namespace host::vocabulary {
namespace {

// Row order matters: code n must stay at index n, because the lookup never compares the code
// field.
constexpr auto kAnchors = std::to_array<ScreenAnchor>({
    {0, "top left", 0.0, 0.0},
    {1, "top centre", 0.5, 0.0},
    {2, "top right", 1.0, 0.0},
    {3, "centre left", 0.0, 0.5},
    {4, "centre", 0.5, 0.5},
    {5, "centre right", 1.0, 0.5},
    {6, "bottom left", 0.0, 1.0},
    {7, "bottom centre", 0.5, 1.0},
    {8, "bottom right", 1.0, 1.0},
});

}  // namespace

std::span<const ScreenAnchor> screen_anchors() {
    return kAnchors;
}

const ScreenAnchor* find_screen_anchor(int code) {
    // Codes -1 and 9 give null; 8 reaches the last row.
    if (code < 0 || code >= int(kAnchors.size())) return nullptr;
    return &kAnchors[code];
}

}  // namespace host::vocabulary
