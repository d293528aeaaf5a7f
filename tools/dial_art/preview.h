// Pictures for a person to check the artwork: the face with its needles
// turned as the host turns them, enlarged.
#pragma once

#include <span>
#include <string>

#include "../../analog/dial_geometry.h"
#include "bitmap_file.h"
#include "core/result.h"

struct TurnedNeedle {
    const IndexedImage& bitmap;
    NeedlePlacement placement;
    double degrees;  // clockwise from straight up
};

// Writes a PNG; the error names the file when it cannot be written.
host::Status write_preview(const std::string& path, const IndexedImage& face,
                           std::span<const TurnedNeedle> needles);
