// The Cairo side of png.h, for programs that draw with Cairo themselves
// (the art generators): a Cairo image surface written as png.h writes an
// Image, so that every PNG of the project comes from one writer. Built
// only where the drawing backend is Cairo.
#pragma once

#include <cairo.h>

#include <string>

#include "core/result.h"

namespace host::draw {

Status write_png(cairo_surface_t* surface, const std::string& path);

}  // namespace host::draw
