// A .bmp file as panels use them for window backgrounds: the 14-byte file
// header ("BM", sizes, the offset of the rows), then a DIB as a bitmap
// resource holds it.
#pragma once

#include <string>

#include "core/result.h"
#include "formats/dib_bitmap.h"

namespace host::panel {

Result<DibBitmap> read_bmp_file(const std::string& path);

}  // namespace host::panel
