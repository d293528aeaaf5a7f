// The airspeed indicator's dial: its bitmaps, needle placement and scale.
#pragma once

#include "../dial_geometry.h"
#include "airspeed_resources.h"

namespace airspeed_dial {

inline constexpr int32_t FACE_RESOURCE = AIRSPEED_FACE_BITMAP;
inline constexpr int32_t NEEDLE_RESOURCE = AIRSPEED_NEEDLE_BITMAP;
inline constexpr BitmapSize FACE_SIZE = {302, 302};
inline constexpr BitmapSize NEEDLE_SIZE = {160, 19};

// The needle bitmap points right: hub centre (the pivot) at (50, 8), tip at
// column 158, tail end at column 1.
inline constexpr int32_t NEEDLE_TIP_X = 158;

inline constexpr NeedlePlacement NEEDLE = {151, 151, 50, 8};

// Miles per hour, one full clockwise turn from 0 to 160: the first and last
// points are the same point, just left of straight up.
inline constexpr ScalePoint SCALE[] = {
    {148, 0, 0},     {235, 25, 40}, {298, 120, 60}, {265, 249, 80},
    {123, 299, 100}, {3, 185, 120}, {60, 30, 140},  {148, 0, 160},
};

inline constexpr double SPEED_MAX = 160;

}  // namespace airspeed_dial
