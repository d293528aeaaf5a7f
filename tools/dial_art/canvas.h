// A Cairo drawing surface of a bitmap's size, read back as plain pixels.
#pragma once

#include <cairo.h>

#include <vector>

#include "bitmap_file.h"

class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The colours where the surface is fully covered; black elsewhere.
    RgbImage colour() const;
    // Which pixels are fully covered: after drawing with CAIRO_ANTIALIAS_NONE
    // these are exactly the pixels whose centres lie inside the shapes.
    std::vector<bool> covered() const;

  private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};
