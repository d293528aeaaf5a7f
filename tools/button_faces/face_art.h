// One button face as drawn by hand: how it is framed and the grid of its
// pixels, inside the frame when it has one.
#pragma once

#include <filesystem>

#include "char_grid.h"
#include "face_error.h"
#include "legend.h"

enum class FrameStyle {
    none,     // the grid is the whole face
    rounded,  // bevelled frame with pure black corners, which the panel shows as transparent
    square,   // bevelled frame whose corners keep the bevel's colours
};

struct FaceArt {
    FrameStyle frame = FrameStyle::none;
    CharGrid grid;
};

// A face file: '#' comment lines, then "frame none|rounded|square", then the
// grid's rows. The grid must be exactly as wide and high as the face leaves
// room for, in characters that the legend knows.
FaceArt read_face_art(const std::filesystem::path& path, int face_size, const Legend& legend);
