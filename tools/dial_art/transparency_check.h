// The promise every dial bitmap keeps towards the host's transparency flag.
#pragma once

#include <string>
#include <vector>

#include "bitmap_file.h"

// Empty when entry 0 is pure black, no other entry is, and entry 0 stands on
// exactly the hidden pixels; otherwise what is wrong, and where.
std::string transparency_fault(const IndexedImage& image, const std::vector<bool>& shown);
