// Turning a drawing into an 8-bit image whose palette entry 0, pure black, is
// the colour the host leaves undrawn.
#pragma once

#include "artwork.h"

inline constexpr Rgb TRANSPARENT_BLACK = {0, 0, 0};

// Hidden pixels become entry 0 and shown pixels never do. The key colours get
// entries of their own; the other colours share the rest by median cut. Pure
// black never appears elsewhere in the palette: a drawn black is lifted to
// the darkest grey. Unused entries are white. The result depends on nothing
// but the artwork.
IndexedImage to_indexed(const Artwork& art);
