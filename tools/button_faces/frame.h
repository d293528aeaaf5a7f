// The bevelled frame that most button faces share: lit from the top left, so
// light along the top and left, dark along the bottom and right.
#pragma once

#include "face_art.h"

constexpr int kFrameWidth = 2;

// The side of the grid that a face of this size and frame holds.
int art_size(FrameStyle frame, int face_size);

// The whole face, frame included.
CharGrid compose_face(const FaceArt& art, int face_size);
