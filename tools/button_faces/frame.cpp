/*
 * Puts a bevel two characters wide around a face's art, or returns the art untouched when it has
 * no frame. compose_face indexes the grid on the understanding that its side is what art_size
 * gives.
 */
#include "frame.h"

#include <algorithm>

namespace {

// Legend characters of the bevel, from the outer ring inwards.
constexpr char kLight[kFrameWidth] = {'H', 'h'};
constexpr char kShadow[kFrameWidth] = {'S', 's'};
// Where a light side meets a dark one, at the top right and bottom left.
constexpr char kMitre = 'm';
constexpr char kPureBlack = 'K';

char bevel(int x, int y, int size, FrameStyle frame) {
    const int last = size - 1;
    // Distance to the nearest edge, used below as the index into two-entry arrays, so only frame
    // pixels may be passed in.
    const int ring = std::min({x, y, last - x, last - y});
    const bool corner = (x == 0 || x == last) && (y == 0 || y == last);
    if (corner && frame == FrameStyle::rounded) return kPureBlack;
    // The diagonal from top right to bottom left splits light from shadow: at size 19, (3, 1) sums
    // to 4, below 18, and gives 'h', while (17, 1) sums to 18 and gives the mitre.
    if (x + y < last) return kLight[ring];
    if (x + y > last) return kShadow[ring];
    return kMitre;
}

}  // namespace

int art_size(FrameStyle frame, int face_size) {
    return frame == FrameStyle::none ? face_size : face_size - 2 * kFrameWidth;
}

CharGrid compose_face(const FaceArt& art, int face_size) {
    if (art.frame == FrameStyle::none) return art.grid;
    CharGrid face(size_t(face_size), std::string(size_t(face_size), ' '));
    for (int y = 0; y < face_size; ++y) {
        for (int x = 0; x < face_size; ++x) {
            const bool inside = x >= kFrameWidth && y >= kFrameWidth &&
                                x < face_size - kFrameWidth && y < face_size - kFrameWidth;
            face[y][x] = inside ? art.grid[y - kFrameWidth][x - kFrameWidth]
                                : bevel(x, y, face_size, art.frame);
        }
    }
    return face;
}
