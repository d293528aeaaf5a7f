/*
 * Lays captioned pictures out in a grid of equal cells on a new surface. A first pass over the
 * tiles measures captions and pictures to find the cell size, which fixes the size of the sheet; a
 * second pass paints each picture and its caption into its cell. Both passes set the same font,
 * because the widths measured in the first must hold for the text drawn in the second.
 */
#include "render/contact_sheet.h"

#include <algorithm>

namespace host::render {
namespace {

constexpr double kCaptionSize = 12;
constexpr int kMargin = 10;
constexpr int kCaptionHeight = 20;

void use_caption_font(cairo_t* context) {
    cairo_select_font_face(context, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context, kCaptionSize);
}

}  // namespace

Result<Surface> compose_sheet(std::span<const SheetTile> tiles, int columns) {
    if (tiles.empty()) return Error::plain("a sheet needs at least one picture");
    // With five tiles, 0 columns becomes 1 and 9 becomes 5. The lower bound also keeps the
    // divisions by columns below from dividing by zero.
    columns = std::clamp(columns, 1, int(tiles.size()));
    // Measure the captions on a scratch surface.
    auto scratch = make_surface(1, 1);
    if (!scratch) return scratch.error();
    Context measure(cairo_create(scratch->get()));
    use_caption_font(measure.get());
    int cell_width = 0, picture_height = 0;
    for (const SheetTile& tile : tiles) {
        cairo_text_extents_t extents;
        cairo_text_extents(measure.get(), tile.caption.c_str(), &extents);
        // Adding 1 before the cast leaves room for a fractional advance: 40.3 gives 41.
        cell_width =
            std::max({cell_width, surface_width(tile.picture.get()), int(extents.x_advance + 1)});
        picture_height = std::max(picture_height, surface_height(tile.picture.get()));
    }
    // Division rounded up: 7 tiles in 3 columns give (7 + 2) / 3 = 3 rows, the last one partly
    // filled.
    const int rows = (int(tiles.size()) + columns - 1) / columns;
    const int cell_height = picture_height + kCaptionHeight;
    // One margin leads and one follows each cell, so neighbours share the gap between them.
    auto sheet = make_surface(kMargin + columns * (cell_width + kMargin),
                              kMargin + rows * (cell_height + kMargin));
    if (!sheet) return sheet.error();
    Context context(cairo_create(sheet->get()));
    cairo_set_source_rgb(context.get(), 0.82, 0.82, 0.84);
    cairo_paint(context.get());
    use_caption_font(context.get());
    for (size_t i = 0; i < tiles.size(); ++i) {
        const SheetTile& tile = tiles[i];
        const double left = kMargin + double(i % columns) * (cell_width + kMargin);
        const double top = kMargin + double(i / columns) * (cell_height + kMargin);
        const int w = surface_width(tile.picture.get()), h = surface_height(tile.picture.get());
        // The halving is in integers, so a picture lands on whole pixels and is not resampled: 50
        // wide in a cell of 101 moves right by 25.
        cairo_set_source_surface(context.get(), tile.picture.get(), left + (cell_width - w) / 2,
                                 top + (picture_height - h) / 2);
        cairo_paint(context.get());
        cairo_text_extents_t extents;
        cairo_text_extents(context.get(), tile.caption.c_str(), &extents);
        cairo_set_source_rgb(context.get(), 0.1, 0.1, 0.1);
        // The baseline is 15 pixels below the picture area, which leaves 5 of the 20-pixel caption
        // strip for descenders.
        cairo_move_to(context.get(), left + (cell_width - extents.x_advance) / 2,
                      top + picture_height + kCaptionSize + 3);
        cairo_show_text(context.get(), tile.caption.c_str());
    }
    cairo_surface_flush(sheet->get());
    return sheet;
}

}  // namespace host::render
