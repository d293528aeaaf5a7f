/*
 * Parses the colour list and uses it to turn character grids into images. Reading keeps a map for
 * lookups and, beside it, the order of the lines, because that order numbers the palette entries.
 * The indexed image finds each pixel's colour in that palette, while the 24-bit image stores the
 * colour itself. Bad input of any kind checked here ends in a FaceError that starts with the
 * legend's path.
 */
#include "legend.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kUnusedEntry{128, 128, 128};

std::string where(const std::filesystem::path& path, int line) {
    return path.string() + ": line " + std::to_string(line) + ": ";
}

constexpr const char* kLineForm =
    "expected a character, a space, then red, green and blue from 0 to 255";

uint8_t read_channel(std::istringstream& in, const std::string& place) {
    // An int, because extracting into a uint8_t would take a single character instead of a number.
    int value = -1;
    if (!(in >> value) || value < 0 || value > 255) throw FaceError(place + kLineForm);
    return uint8_t(value);
}

}  // namespace

Legend Legend::read(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) throw FaceError(path.string() + ": cannot be read");
    Legend legend;
    legend.path_ = path;
    std::string text;
    // Blank and comment lines are counted too, so the number in a message matches the line in the
    // file.
    for (int line = 1; std::getline(file, text); ++line) {
        if (text.empty() || text[0] == '#') continue;
        const std::string place = where(path, line);
        if (text.size() < 2 || text[1] != ' ') throw FaceError(place + kLineForm);
        const char c = text[0];
        std::istringstream in(text.substr(2));
        // Braces guarantee evaluation from left to right, so the channels are read as red, green,
        // blue. Whatever follows the third number is ignored.
        const Rgb colour{read_channel(in, place), read_channel(in, place), read_channel(in, place)};
        if (!legend.colours_.emplace(c, colour).second) {
            throw FaceError(place + "'" + c + "' has a colour already");
        }
        legend.order_.push_back(c);
    }
    return legend;
}

Rgb Legend::colour(char c) const {
    auto found = colours_.find(c);
    if (found == colours_.end()) {
        throw FaceError(path_.string() + ": no colour for '" + c + "'");
    }
    return found->second;
}

std::array<Rgb, 256> Legend::palette() const {
    std::array<Rgb, 256> entries;
    entries.fill(kUnusedEntry);
    entries[0] = kBlack;
    size_t next = 1;
    for (char c : order_) {
        // Listed black already has entry 0, and a second black entry would break the palette's
        // rule.
        if (colours_.at(c) == kBlack) continue;
        // With entry 0 taken, 255 other listed characters fit; one more finds next at 256 and
        // throws.
        if (next == entries.size()) throw FaceError(path_.string() + ": more than 256 colours");
        entries[next++] = colours_.at(c);
    }
    return entries;
}

IndexedImage indexed_image(const CharGrid& grid, const Legend& legend) {
    IndexedImage image;
    image.height = int(grid.size());
    // The grid needs at least one row, and the other rows must be as long as the first for the
    // pixel count to match.
    image.width = int(grid[0].size());
    image.palette = legend.palette();
    for (const std::string& row : grid) {
        for (char c : row) {
            const Rgb colour = legend.colour(c);
            // The search always succeeds, since palette() holds every listed colour. Characters
            // that share a colour all get its first entry, and black gets 0.
            const auto entry = std::find(image.palette.begin(), image.palette.end(), colour);
            image.pixels.push_back(uint8_t(entry - image.palette.begin()));
        }
    }
    return image;
}

RgbImage rgb_image(const CharGrid& grid, const Legend& legend) {
    RgbImage image;
    image.height = int(grid.size());
    image.width = int(grid[0].size());
    for (const std::string& row : grid) {
        for (char c : row) image.pixels.push_back(legend.colour(c));
    }
    return image;
}
