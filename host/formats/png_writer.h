// PNG files, written by Cairo: a surface that something drew, or a bitmap
// as it stands, to look at what a module holds.
#pragma once

#include <cairo.h>

#include <string>

#include "core/result.h"
#include "formats/dib_bitmap.h"

namespace host {

Status write_png(cairo_surface_t* surface, const std::string& path);
// The same PNG as bytes in memory, to serve rather than to store.
Result<std::string> png_bytes(cairo_surface_t* surface);
Status write_png(const DibBitmap& bitmap, const std::string& path);

}  // namespace host
