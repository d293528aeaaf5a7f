/*
 * Parses a face file line by line in one pass: the first line that is not a comment sets the
 * frame, which fixes the grid's side, and each later one is checked against that side and the
 * legend before it joins the grid. Any mismatch throws at once with the path and, where a line is
 * to blame, its number.
 */
#include "face_art.h"

#include <fstream>

#include "frame.h"

namespace {

FrameStyle parse_frame(const std::string& line, const std::string& place) {
    if (line == "frame none") return FrameStyle::none;
    if (line == "frame rounded") return FrameStyle::rounded;
    if (line == "frame square") return FrameStyle::square;
    throw FaceError(place + "expected \"frame none\", \"frame rounded\" or \"frame square\"");
}

}  // namespace

FaceArt read_face_art(const std::filesystem::path& path, int face_size, const Legend& legend) {
    std::ifstream file(path);
    if (!file) throw FaceError(path.string() + ": cannot be read");
    FaceArt art;
    bool framed = false;
    size_t side = 0;
    std::string text;
    for (int line = 1; std::getline(file, text); ++line) {
        const std::string place = path.string() + ": line " + std::to_string(line) + ": ";
        // Tested before anything else, so comments may also stand between rows and still count in
        // line numbers. A grid row therefore cannot begin with '#', even if the legend has it.
        if (!text.empty() && text[0] == '#') continue;
        if (!framed) {
            art.frame = parse_frame(text, place);
            side = size_t(art_size(art.frame, face_size));
            framed = true;
            continue;
        }
        // Precedes the width check, so even a blank line after the last row is reported as a
        // surplus row.
        if (art.grid.size() == side) {
            throw FaceError(place + "more than " + std::to_string(side) + " rows");
        }
        if (text.size() != side) {
            throw FaceError(place + "row is " + std::to_string(text.size()) + " pixels wide, not " +
                            std::to_string(side));
        }
        for (char c : text) {
            if (!legend.has(c)) throw FaceError(place + "'" + c + "' is not in the legend");
        }
        art.grid.push_back(text);
    }
    if (!framed) throw FaceError(path.string() + ": no frame line and no pixels");
    // Surplus rows have already thrown inside the loop, so a mismatch here means too few.
    if (art.grid.size() != side) {
        throw FaceError(path.string() + ": " + std::to_string(art.grid.size()) + " rows, not " +
                        std::to_string(side));
    }
    return art;
}
