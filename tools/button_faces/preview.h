// Enlarged pictures of the faces for people to look at: one per face, and a
// contact sheet of all of them with their identifiers.
#pragma once

#include <filesystem>
#include <vector>

#include "bitmap_reader.h"

struct LabelledFace {
    int id;
    host::DibBitmap bitmap;
};

// Each bitmap pixel becomes a square of scale × scale pixels.
void write_face_preview(const std::filesystem::path& path, const host::DibBitmap& bitmap,
                        int scale);
void write_contact_sheet(const std::filesystem::path& path, const std::vector<LabelledFace>& faces);
