// The oil gauge's dial: its bitmaps, needle placements and scales.
#pragma once

#include "../dial_geometry.h"
#include "oil_resources.h"

namespace oil_dial {

inline constexpr int32_t FACE_RESOURCE = OIL_FACE_BITMAP;
inline constexpr int32_t NEEDLE_RESOURCE = OIL_NEEDLE_BITMAP;
inline constexpr BitmapSize FACE_SIZE = {302, 302};
inline constexpr BitmapSize NEEDLE_SIZE = {84, 9};

// The needle bitmap points right from its tail at the pivot; tip at (82, 4).
inline constexpr int32_t NEEDLE_TIP_X = 82;

// The temperature needle hangs from near the top edge and turns
// counterclockwise as the temperature rises, so its points, listed clockwise,
// run from 200 down to 40.
inline constexpr NeedlePlacement TEMPERATURE_NEEDLE = {151, 40, 0, 4};
inline constexpr ScalePoint TEMPERATURE_SCALE[] = {
    {210, 120, 200},
    {165, 130, 180},
    {100, 120, 100},
    {85, 115, 40},
};

// The pressure needle stands on a point near the bottom edge and turns
// clockwise as the pressure rises.
inline constexpr NeedlePlacement PRESSURE_NEEDLE = {151, 267, 0, 4};
inline constexpr ScalePoint PRESSURE_SCALE[] = {
    {85, 180, 0},
    {145, 170, 40},
    {205, 180, 80},
};

inline constexpr double TEMPERATURE_MIN = 40;
inline constexpr double TEMPERATURE_MAX = 200;
inline constexpr double PRESSURE_MIN = 0;
inline constexpr double PRESSURE_MAX = 80;

}  // namespace oil_dial
