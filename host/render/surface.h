// Cairo image surfaces as the renderer keeps them: owned by a handle that
// destroys them, made from the host's decoded bitmaps with pure black left
// out, and read back from PNG files (formats/png_writer.h writes them).
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "core/result.h"
#include "formats/dib_bitmap.h"

namespace host::render {

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

struct ContextRelease {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Context = std::unique_ptr<cairo_t, ContextRelease>;

// A new ARGB surface of that size, fully transparent; fails (naming the
// size) when cairo cannot make one.
Result<Surface> make_surface(int width, int height);

// The bitmap as the simulator draws it: every pure black (0, 0, 0) pixel is
// transparent, so that what lies beneath shows through; every other pixel
// is opaque. `source` names the bitmap in messages.
Result<Surface> surface_from_bitmap(const DibBitmap& bitmap, const std::string& source);

int surface_width(cairo_surface_t* surface);
int surface_height(cairo_surface_t* surface);

Result<Surface> read_png(const std::string& path);

}  // namespace host::render
