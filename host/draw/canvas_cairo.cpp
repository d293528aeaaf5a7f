// The canvas drawn by Cairo, straight onto the Image's pixels.
#include <cairo.h>

#include <numbers>
#include <string>

#include "draw/cairo_image.h"
#include "draw/canvas.h"

namespace host::draw {
namespace {

constexpr const char* kFace = "DejaVu Sans";

// Measuring and drawing both set their font here, so a measured advance belongs to the face and
// size that are drawn.
void use_font(cairo_t* context, const Font& font) {
    cairo_select_font_face(context, kFace, CAIRO_FONT_SLANT_NORMAL,
                           font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context, font.size);
}

// The components go in unpremultiplied; Cairo applies the alpha itself.
void use_colour(cairo_t* context, const Colour& colour) {
    cairo_set_source_rgba(context, colour.r, colour.g, colour.b, colour.a);
}

}  // namespace

// The surface is freed with this struct, while the context is a bare pointer that the canvas's
// destructor has to destroy.
struct Canvas::Backend {
    CairoSurface surface;
    cairo_t* context;
};

// Cairo measures only through a context, so a one-pixel surface serves as scratch. The result is
// the pen's advance, not the width of the ink, so trailing spaces count.
double text_advance(std::string_view text, const Font& font) {
    CairoSurface scratch(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    cairo_t* context = cairo_create(scratch.get());
    use_font(context, font);
    cairo_text_extents_t extents;
    // A string_view need not end in a null, which Cairo's C string must, hence the copy.
    cairo_text_extents(context, std::string(text).c_str(), &extents);
    cairo_destroy(context);
    return extents.x_advance;
}

// The context is made in the body because it needs the surface already in place.
Canvas::Canvas(Image& image) : backend_(new Backend{cairo_surface_of(image), nullptr}) {
    backend_->context = cairo_create(backend_->surface.get());
}

Canvas::~Canvas() {
    // The context lets go of the surface first; the flush then completes any pending drawing into
    // the image's pixels.
    cairo_destroy(backend_->context);
    cairo_surface_flush(backend_->surface.get());
}

void Canvas::save() {
    cairo_save(backend_->context);
}
// Needs a matching save: Cairo puts a context restored once too often into an error state, and
// later drawing on it does nothing.
void Canvas::restore() {
    cairo_restore(backend_->context);
}
void Canvas::translate(double dx, double dy) {
    cairo_translate(backend_->context, dx, dy);
}
void Canvas::scale(double sx, double sy) {
    cairo_scale(backend_->context, sx, sy);
}

// Cairo wants radians: 90 degrees becomes pi/2, which turns the x axis towards y.
void Canvas::rotate(double degrees) {
    cairo_rotate(backend_->context, degrees * std::numbers::pi / 180.0);
}

void Canvas::fill(const Colour& colour) {
    use_colour(backend_->context, colour);
    // Paints everything within the clip, and no clip is set here, so the transform does not limit
    // the area.
    cairo_paint(backend_->context);
}

void Canvas::fill(double x0, double y0, double x1, double y1, std::span<const ColourStop> stops) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const ColourStop& stop : stops)
        cairo_pattern_add_color_stop_rgba(gradient, stop.offset, stop.colour.r, stop.colour.g,
                                          stop.colour.b, stop.colour.a);
    // The end points are fixed in the user space in force at this call. Beyond them Cairo extends
    // a gradient with its end colours.
    cairo_set_source(backend_->context, gradient);
    cairo_paint(backend_->context);
    // Drops this function's reference only; the context holds its own until another source is set.
    cairo_pattern_destroy(gradient);
}

void Canvas::paint(const Image& image, double x, double y) {
    cairo_t* context = backend_->context;
    CairoSurface source = cairo_surface_of(image);
    cairo_set_source_surface(context, source.get(), x, y);
    // The filter belongs to the pattern that the line above has just made, so it must be set after
    // it and on every call. Outside the image that pattern is transparent, so the paint leaves the
    // rest of the canvas alone.
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_BILINEAR);
    cairo_paint(context);
    // The pattern would hold the image's pixels past this call otherwise.
    cairo_set_source_rgb(context, 0, 0, 0);
}

void Canvas::fill_rectangle(double x, double y, double width, double height, const Colour& colour) {
    use_colour(backend_->context, colour);
    cairo_rectangle(backend_->context, x, y, width, height);
    cairo_fill(backend_->context);
}

void Canvas::stroke(const Path& path, const Stroke& stroke) {
    cairo_t* context = backend_->context;
    // Keeps the line width and dash from reaching later drawing.
    cairo_save(context);
    use_colour(context, stroke.colour);
    cairo_set_line_width(context, stroke.width);
    // A count of zero turns dashing off, so an empty list gives a solid line.
    cairo_set_dash(context, stroke.dash.data(), int(stroke.dash.size()), 0);
    for (const Path::Piece& piece : path.pieces()) {
        if (piece.closed) {
            cairo_rectangle(context, piece.x0, piece.y0, piece.x1, piece.y1);
        } else {
            cairo_move_to(context, piece.x0, piece.y0);
            cairo_line_to(context, piece.x1, piece.y1);
        }
    }
    // Stroking also clears the path, which the restore below would not do, so the next shape
    // starts afresh.
    cairo_stroke(context);
    cairo_restore(context);
}

void Canvas::text(double x, double y, std::string_view text, const Font& font,
                  const Colour& colour) {
    cairo_t* context = backend_->context;
    use_font(context, font);
    // The colour stays set afterwards, which is harmless because each drawing method sets its own
    // source.
    use_colour(context, colour);
    cairo_move_to(context, x, y);
    cairo_show_text(context, std::string(text).c_str());
}

}  // namespace host::draw
