// Reading back the bitmaps that the generator writes, so that what is checked
// and previewed is what the files hold: the host's own reader, and on top of
// it the generator's stricter rules for what it writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/dib_bitmap.h"

// Accepts only what the generator is meant to write: an uncompressed bitmap
// with a 40-byte information header, rows stored bottom-up right after the
// palette and nothing after them, 24 bits or 8 bits with a full 256-entry
// palette. Throws FaceError naming the file otherwise.
host::DibBitmap read_bitmap_file(const std::filesystem::path& path);
host::DibBitmap decode_bitmap(const std::vector<uint8_t>& bytes, const std::string& name);
