/*
 * Paints decoded bitmaps as enlarged squares on a Cairo image surface and saves the result as PNG.
 * Both public functions follow the same path: size a surface, open a context on it, let
 * draw_pixels fill it and hand it to write_png. The contact sheet adds a grey ground, a grid of
 * equal cells and a label under each face. A failed write leaves as a FaceError.
 */
#include "preview.h"

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <string>

#include "face_error.h"
#include "draw/cairo_png.h"

namespace {

constexpr int kSheetScale = 4;
constexpr int kSheetColumns = 6;
constexpr int kMargin = 14;
constexpr int kLabelHeight = 18;
constexpr double kLabelSize = 13;
// A panel grey, light enough that black corners and the black face show.
constexpr double kSheetGrey[3] = {0.45, 0.47, 0.50};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Cairo takes colours from 0 to 1, hence the division by 255. Callers turn antialiasing off and
// pass whole-number corners, so neighbouring squares meet without blended seams.
void draw_pixels(cairo_t* cr, const host::DibBitmap& bitmap, double left, double top, int scale) {
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const host::Rgb c = *bitmap.rgb(x, y);
            cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
            cairo_rectangle(cr, left + x * scale, top + y * scale, scale, scale);
            cairo_fill(cr);
        }
    }
}

void write_png(cairo_surface_t* surface, const std::filesystem::path& path) {
    if (auto written = host::draw::write_png(surface, path.string()); !written)
        throw FaceError(written.error().text());
}

}  // namespace

void write_face_preview(const std::filesystem::path& path, const host::DibBitmap& bitmap,
                        int scale) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, bitmap.width() * scale,
                                               bitmap.height() * scale),
                    cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
    draw_pixels(cr.get(), bitmap, 0, 0, scale);
    write_png(surface.get(), path);
}

void write_contact_sheet(const std::filesystem::path& path,
                         const std::vector<LabelledFace>& faces) {
    // Rounds up so that a partly filled last row still gets its space: 7 faces give (7 + 5) / 6 =
    // 2 rows.
    const int rows = (int(faces.size()) + kSheetColumns - 1) / kSheetColumns;
    int largest = 0;
    // Width alone sizes the cell in both directions, which relies on faces being square, as
    // FaceRule's single size has them.
    for (const LabelledFace& face : faces) largest = std::max(largest, int(face.bitmap.width()));
    const int cell = largest * kSheetScale;
    const int cell_width = cell + kMargin;
    const int cell_height = cell + kLabelHeight + kMargin;
    Surface surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kMargin + kSheetColumns * cell_width,
                                   kMargin + rows * cell_height),
        cairo_surface_destroy);
    Context context(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, kSheetGrey[0], kSheetGrey[1], kSheetGrey[2]);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kLabelSize);
    for (size_t i = 0; i < faces.size(); ++i) {
        // Column and row come from whole-number division before the conversion to double. With
        // 32-pixel faces a cell is 128, so face 7 stands in column 1, row 1, at left 14 + 142 =
        // 156 and top 14 + 160 = 174.
        const double left = kMargin + double(i % kSheetColumns) * cell_width;
        const double top = kMargin + double(i / kSheetColumns) * cell_height;
        // Drawn from the top left, as the panel draws it, so a smaller face shows its size.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        // Antialiasing is set again on each pass because the label step below leaves it on.
        draw_pixels(cr, faces[i].bitmap, left, top, kSheetScale);

        const std::string label = std::to_string(faces[i].id);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, label.c_str(), &extents);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
        cairo_set_source_rgb(cr, 1, 1, 1);
        // Centred on the full cell, even under a smaller face, with the baseline 3 pixels above
        // the bottom of the label strip.
        cairo_move_to(cr, left + (cell - extents.x_advance) / 2, top + cell + kLabelHeight - 3);
        cairo_show_text(cr, label.c_str());
    }
    write_png(surface.get(), path);
}
