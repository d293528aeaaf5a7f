// Writes a bitmap out as an RGB PNG file, to look at what a module holds.
#pragma once

#include <string>

#include "core/result.h"
#include "formats/dib_bitmap.h"

namespace host {

Status write_png(const DibBitmap& bitmap, const std::string& path);

}  // namespace host
