// An option that names a size in pixels, WIDTHxHEIGHT: render's --size, the
// screen of panel and serve.
#pragma once

#include <string>
#include <string_view>

#include "core/result.h"
#include "render/gauge_painter.h"

namespace panelhost {

// A screen smaller than this on either side is no simulator's.
inline constexpr int kLeastScreenSide = 64;

// Each side from `least` to 16384; the error names the option and the text.
host::Result<host::render::PixelSize> parse_pixel_size(std::string_view option,
                                                       const std::string& text, int least = 1);

}  // namespace panelhost
