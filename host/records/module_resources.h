// The resources of a loaded module that the host decodes: its bitmaps, by
// numeric identifier, and its version resource.
#pragma once

#include <cstdint>

#include "core/result.h"
#include "formats/dib_bitmap.h"
#include "formats/version_info.h"
#include "image/pe_image.h"

namespace host {

// The bitmap resource with that identifier, in whichever language.
Result<DibBitmap> read_bitmap_resource(const LoadedModule& module, uint32_t id);
// Version resource 1, in whichever language.
Result<VersionInfo> read_version_info(const LoadedModule& module);

}  // namespace host
