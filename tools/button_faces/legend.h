// The colours of the button faces, read from a list of one character per
// colour. Every 8-bit face carries the same palette, made from that list.
#pragma once

#include <filesystem>
#include <map>

#include "bitmap_file.h"
#include "char_grid.h"
#include "face_error.h"

class Legend {
  public:
    // Lines of "<char> <red> <green> <blue> <name...>"; '#' starts a comment.
    static Legend read(const std::filesystem::path& path);

    bool has(char c) const { return colours_.contains(c); }
    Rgb colour(char c) const;

    // Entry 0 is pure black and no other entry is; the legend's other colours
    // follow in the order listed and the unused entries repeat a mid grey.
    std::array<Rgb, 256> palette() const;

  private:
    std::filesystem::path path_;
    std::map<char, Rgb> colours_;
    std::vector<char> order_;
};

IndexedImage indexed_image(const CharGrid& grid, const Legend& legend);
RgbImage rgb_image(const CharGrid& grid, const Legend& legend);
