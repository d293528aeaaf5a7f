// Previews of both instruments at a few readings, so that a person can see
// that every needle tip falls on its mark.
#pragma once

#include <filesystem>

#include "dial_images.h"

// Writes the PNGs into `folder`, creating it; throws std::runtime_error
// naming the file that could not be written.
void write_dial_previews(const std::filesystem::path& folder, const DialImages& images);
