// GDI+ for the Windows backend's files alone: started once for the
// process, on first use, and kept to its end (GDI+ may not be shut down
// while any of its objects lives, and pictures live anywhere); the one
// sans-serif family the pictures are lettered in; colours as GDI+ takes
// them.
#pragma once

// GDI+'s headers need the system's declarations first.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include "draw/canvas.h"
#include "draw/image.h"

namespace host::draw {

void start_gdiplus();

// The first of Tahoma (every Windows has it), DejaVu Sans (what Linux
// letters in, and what Wine finds where Tahoma is missing) and the
// system's generic sans serif that is installed.
const Gdiplus::FontFamily& sans_family();

// Cairo's rounding of a 0-to-1 channel, so that flat colours agree to the
// unit: through 16 bits, then the upper 8.
Gdiplus::Color gdiplus_colour(const Colour& colour);

// A GDI+ bitmap over the Image's own pixels (PixelFormat32bppPARGB is
// premultiplied 0xAARRGGBB words, as the Image holds them); it must not
// outlive the image, and only one made from a mutable image is drawn on.
Gdiplus::Bitmap bitmap_of(const Image& image);

}  // namespace host::draw
