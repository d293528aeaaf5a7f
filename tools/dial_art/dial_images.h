// The four finished bitmaps of the two analog instruments.
#pragma once

#include "bitmap_file.h"

struct DialImages {
    IndexedImage oil_face;
    IndexedImage oil_needle;
    IndexedImage airspeed_face;
    IndexedImage airspeed_needle;
};
