// PNG files of Images (image.h): a picture that something drew (with its
// alpha), or a bitmap as it stands (opaque, black kept), to look at what a
// module holds; and a PNG read back, as an Image. The platform's backend
// encodes and decodes (png_cairo.cpp, png_gdiplus.cpp).
#pragma once

#include <string>

#include "core/result.h"
#include "draw/image.h"
#include "formats/dib_bitmap.h"

namespace host::draw {

Status write_png(const Image& image, const std::string& path);
// The same PNG as bytes in memory, to serve rather than to store.
Result<std::string> png_bytes(const Image& image);
Status write_png(const DibBitmap& bitmap, const std::string& path);

// Any PNG, its pixels as premultiplied ARGB (opaque files fully opaque).
Result<Image> read_png(const std::string& path);

}  // namespace host::draw
