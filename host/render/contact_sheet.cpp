/*
 * Lays captioned pictures out in a grid of equal cells on one new image. compose_sheet measures
 * every tile before it makes the sheet, and paint_tiles then places them from the same Cells, so
 * both must keep to the same font and margins or tiles would leave their cells.
 */
#include "render/contact_sheet.h"

#include <algorithm>

#include "draw/canvas.h"

namespace host::render {
namespace {

constexpr draw::Font kCaptionFont{12};
constexpr int kMargin = 10;
constexpr int kCaptionHeight = 20;

struct Cells {
    int columns = 1;
    int width = 0;           // as wide as the widest picture or caption
    int picture_height = 0;  // as tall as the tallest picture
    int height() const { return picture_height + kCaptionHeight; }
};

void paint_tiles(draw::Image& sheet, std::span<const SheetTile> tiles, const Cells& cells) {
    draw::Canvas canvas(sheet);
    canvas.fill({0.82, 0.82, 0.84});
    for (size_t i = 0; i < tiles.size(); ++i) {
        const SheetTile& tile = tiles[i];
        // The remainder is the column and the quotient the row. With 3 columns and cells 100 wide,
        // tile 4 is in column 1 of row 1, at left 10 + 1 * 110 = 120.
        const double left = kMargin + double(i % cells.columns) * (cells.width + kMargin);
        const double top = kMargin + double(i / cells.columns) * (cells.height() + kMargin);
        const int w = tile.picture.width(), h = tile.picture.height();
        // Integer halves keep pictures on whole pixels; an odd spare pixel goes to the right or
        // the bottom.
        canvas.paint(tile.picture, left + (cells.width - w) / 2,
                     top + (cells.picture_height - h) / 2);
        const double advance = draw::text_advance(tile.caption, kCaptionFont);
        canvas.text(left + (cells.width - advance) / 2,
                    top + cells.picture_height + kCaptionFont.size + 3, tile.caption, kCaptionFont,
                    {0.1, 0.1, 0.1});
    }
}

}  // namespace

Result<draw::Image> compose_sheet(std::span<const SheetTile> tiles, int columns) {
    if (tiles.empty()) return Error::plain("a sheet needs at least one picture");
    // The clamp needs at least one tile, hence the test for none above it. A count of 0 or less
    // becomes 1, and one above the number of tiles drops to it, leaving no empty columns.
    Cells cells{std::clamp(columns, 1, int(tiles.size()))};
    for (const SheetTile& tile : tiles) {
        const double advance = draw::text_advance(tile.caption, kCaptionFont);
        // Adding 1 before truncating keeps a fractional advance inside the cell: 52.3 gives 53.
        cells.width = std::max({cells.width, tile.picture.width(), int(advance + 1)});
        cells.picture_height = std::max(cells.picture_height, tile.picture.height());
    }
    // Rounds up, so 7 tiles in 3 columns make (7 + 2) / 3 = 3 rows.
    const int rows = (int(tiles.size()) + cells.columns - 1) / cells.columns;
    auto sheet = draw::Image::blank(kMargin + cells.columns * (cells.width + kMargin),
                                    kMargin + rows * (cells.height() + kMargin));
    if (!sheet) return sheet.error();
    paint_tiles(*sheet, tiles, cells);
    return sheet;
}

}  // namespace host::render
