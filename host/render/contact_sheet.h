// Pictures side by side with a caption under each, on one sheet: every
// gauge of a module, or one gauge at several readings.
#pragma once

#include <span>
#include <string>

#include "core/result.h"
#include "draw/image.h"

namespace host::render {

struct SheetTile {
    std::string caption;
    draw::Image picture;
};

// Rows of `columns` tiles, each tile in a cell as wide as the widest
// picture (or caption) and as tall as the tallest, pictures centred on a
// light grey ground so that transparent pixels show as such.
Result<draw::Image> compose_sheet(std::span<const SheetTile> tiles, int columns);

}  // namespace host::render
