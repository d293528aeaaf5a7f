// What every button face must be, whatever it shows: its size, its colour
// format and where pure black stands. The panel shows pure black as
// transparent, so black corners round a button off, and a face that is all
// black is an invisible button.
#pragma once

#include <string>
#include <vector>

#include "bitmap_reader.h"

enum class ColourFormat { indexed8, rgb24 };

enum class BlackPixels {
    none,
    corners_only,  // exactly the four corner pixels
    every_pixel,
};

struct FaceRule {
    int id;  // the bitmap resource identifier
    int size;
    ColourFormat format;
    BlackPixels black;
};

// Every face the toggle module carries, in order of identifier.
const std::vector<FaceRule>& face_rules();

// "face_040" for 40: the name of the face's art and bitmap files.
std::string face_name(int id);

// Throws FaceError naming the bitmap when it breaks the rule.
void check_face(const FaceRule& rule, const host::DibBitmap& bitmap, const std::string& name);
