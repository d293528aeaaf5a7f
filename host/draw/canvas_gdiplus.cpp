// The canvas drawn by GDI+, straight onto the Image's pixels, set to draw
// as Cairo does: antialiased, compositing over without gamma, images
// bilinear unless they fall pixel on pixel, and pixel centres where Cairo
// has them. Cairo's pixel (0, 0) covers the square from (0, 0) to (1, 1),
// and an image's pixels lie so too. GDI+ is asked for the opposite
// (PixelOffsetModeNone: pixel centres, of the canvas and of an image, at
// whole coordinates), which Wine's GDI+ follows whatever the mode, and
// every drawing is moved by the difference: the canvas by half a pixel up
// and left beneath the user space, an image by half a pixel down and right
// within it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draw/canvas.h"
#include "draw/gdiplus_session.h"
#include "platform/wide_text.h"

namespace host::draw {
namespace {

constexpr Gdiplus::REAL kHalf = 0.5f;
// A baseline on a whole coordinate lies, moved by the base's half pixel,
// just between two rows of GDI+'s pixels, and glyphs fitted to the grid
// may then sit a row too high (Wine's do); a quarter pixel down puts them
// on the row Cairo draws them on.
constexpr double kBaselineNudge = 0.25;

// The device as user space starts: Cairo's pixel centres on GDI+'s.
void use_base(Gdiplus::Graphics& graphics) {
    graphics.ResetTransform();
    graphics.TranslateTransform(-kHalf, -kHalf);
}

// The image with its pixel (0, 0) centred on (at, at) of user space.
void draw_at(Gdiplus::Graphics& graphics, const Image& image, int at) {
    Gdiplus::Bitmap source = bitmap_of(image);
    const auto width = Gdiplus::REAL(image.width()), height = Gdiplus::REAL(image.height());
    graphics.DrawImage(&source, Gdiplus::RectF(Gdiplus::REAL(at), Gdiplus::REAL(at), width, height),
                       0, 0, width, height, Gdiplus::UnitPixel);
}

void set_up(Gdiplus::Graphics& graphics) {
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeNone);
    graphics.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
    graphics.SetCompositingQuality(Gdiplus::CompositingQualityAssumeLinear);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
}

Gdiplus::FontStyle style_of(const Font& font) {
    return font.bold ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular;
}

Gdiplus::Font gdiplus_font(const Font& font) {
    return Gdiplus::Font(&sans_family(), Gdiplus::REAL(font.size), style_of(font),
                         Gdiplus::UnitPixel);
}

// Cairo places text by its baseline, GDI+ by the top of the line: the
// family's ascent at this size lies between them.
double ascent(const Font& font) {
    const Gdiplus::FontFamily& family = sans_family();
    return font.size * family.GetCellAscent(style_of(font)) / family.GetEmHeight(style_of(font));
}

// Whether the transform (the base's half pixel included) puts each pixel
// of an image on one pixel of the canvas (no scale, no turn, a whole-pixel
// offset): Cairo copies then.
bool pixel_exact(const Gdiplus::Matrix& matrix) {
    Gdiplus::REAL m[6];
    matrix.GetElements(m);
    const Gdiplus::REAL dx = m[4] + kHalf, dy = m[5] + kHalf;
    return m[0] == 1 && m[1] == 0 && m[2] == 0 && m[3] == 1 && dx == std::floor(dx) &&
           dy == std::floor(dy);
}

// The image inside a transparent border one pixel wide. Cairo samples
// past an image's edge as transparent, so an enlarged or turned image
// fades out at its edge; GDI+ under Wine repeats the edge pixel instead.
// Drawn with its border, the image fades alike everywhere.
Image bordered(const Image& image) {
    Image framed = Image::blank(image.width() + 2, image.height() + 2).value();
    std::span<uint32_t> to = framed.pixels();
    std::span<const uint32_t> from = image.pixels();
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(from.begin() + ptrdiff_t(y) * image.width(), image.width(),
                    to.begin() + ptrdiff_t(y + 1) * framed.width() + 1);
    return framed;
}

}  // namespace

struct Canvas::Backend {
    Image& image;
    Gdiplus::Bitmap bitmap;
    Gdiplus::Graphics graphics;
    std::vector<Gdiplus::GraphicsState> saved;

    explicit Backend(Image& target) : image(target), bitmap(bitmap_of(target)), graphics(&bitmap) {
        set_up(graphics);
        use_base(graphics);
    }
};

double text_advance(std::string_view text, const Font& font) {
    start_gdiplus();
    Gdiplus::Bitmap scratch(1, 1, PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&scratch);
    set_up(graphics);
    const std::wstring wide = wide_from_utf8(text);
    Gdiplus::StringFormat format(Gdiplus::StringFormat::GenericTypographic());
    format.SetFormatFlags(format.GetFormatFlags() |
                          Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
    const Gdiplus::Font gdi_font = gdiplus_font(font);
    Gdiplus::RectF bounds;
    graphics.MeasureString(wide.c_str(), INT(wide.size()), &gdi_font, Gdiplus::PointF(0, 0),
                           &format, &bounds);
    return bounds.Width;
}

Canvas::Canvas(Image& image) : backend_(new Backend(image)) {}

Canvas::~Canvas() {
    backend_->graphics.Flush(Gdiplus::FlushIntentionSync);
}

void Canvas::save() {
    backend_->saved.push_back(backend_->graphics.Save());
}

void Canvas::restore() {
    if (backend_->saved.empty()) return;
    backend_->graphics.Restore(backend_->saved.back());
    backend_->saved.pop_back();
}

void Canvas::translate(double dx, double dy) {
    backend_->graphics.TranslateTransform(Gdiplus::REAL(dx), Gdiplus::REAL(dy));
}

void Canvas::scale(double sx, double sy) {
    backend_->graphics.ScaleTransform(Gdiplus::REAL(sx), Gdiplus::REAL(sy));
}

void Canvas::rotate(double degrees) {
    backend_->graphics.RotateTransform(Gdiplus::REAL(degrees));
}

void Canvas::fill(const Colour& colour) {
    // The whole image, whatever the transform, as Cairo paints.
    Gdiplus::Graphics& graphics = backend_->graphics;
    const Gdiplus::GraphicsState state = graphics.Save();
    use_base(graphics);
    Gdiplus::SolidBrush brush(gdiplus_colour(colour));
    graphics.FillRectangle(&brush, 0, 0, backend_->image.width(), backend_->image.height());
    graphics.Restore(state);
}

void Canvas::fill(double x0, double y0, double x1, double y1, std::span<const ColourStop> stops) {
    if (stops.empty()) return;
    // GDI+ wants the colours from 0 to 1; past the ends the first and last
    // hold, as Cairo pads.
    std::vector<Gdiplus::Color> colours;
    std::vector<Gdiplus::REAL> offsets;
    if (stops.front().offset > 0) {
        colours.push_back(gdiplus_colour(stops.front().colour));
        offsets.push_back(0);
    }
    for (const ColourStop& stop : stops) {
        colours.push_back(gdiplus_colour(stop.colour));
        offsets.push_back(Gdiplus::REAL(stop.offset));
    }
    if (stops.back().offset < 1) {
        colours.push_back(gdiplus_colour(stops.back().colour));
        offsets.push_back(1);
    }
    Gdiplus::LinearGradientBrush brush(Gdiplus::PointF(Gdiplus::REAL(x0), Gdiplus::REAL(y0)),
                                       Gdiplus::PointF(Gdiplus::REAL(x1), Gdiplus::REAL(y1)),
                                       colours.front(), colours.back());
    brush.SetInterpolationColors(colours.data(), offsets.data(), INT(colours.size()));
    // Tiles would repeat the gradient past its ends; flipped ones meet them
    // with the end colours.
    brush.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    // The whole image, the gradient laid as the user space lies: the
    // brush carries the user space's transform less the base.
    Gdiplus::Graphics& graphics = backend_->graphics;
    const Gdiplus::GraphicsState state = graphics.Save();
    Gdiplus::Matrix user;
    graphics.GetTransform(&user);
    user.Translate(kHalf, kHalf, Gdiplus::MatrixOrderAppend);
    brush.SetTransform(&user);
    use_base(graphics);
    graphics.FillRectangle(&brush, 0, 0, backend_->image.width(), backend_->image.height());
    graphics.Restore(state);
}

void Canvas::paint(const Image& image, double x, double y) {
    Gdiplus::Graphics& graphics = backend_->graphics;
    const Gdiplus::GraphicsState state = graphics.Save();
    graphics.TranslateTransform(Gdiplus::REAL(x), Gdiplus::REAL(y));
    Gdiplus::Matrix placed;
    graphics.GetTransform(&placed);
    graphics.TranslateTransform(kHalf, kHalf);
    if (pixel_exact(placed)) {
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
        draw_at(graphics, image, 0);
    } else {
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeBilinear);
        draw_at(graphics, bordered(image), -1);
    }
    graphics.Restore(state);
}

void Canvas::fill_rectangle(double x, double y, double width, double height, const Colour& colour) {
    Gdiplus::SolidBrush brush(gdiplus_colour(colour));
    backend_->graphics.FillRectangle(&brush, Gdiplus::REAL(x), Gdiplus::REAL(y),
                                     Gdiplus::REAL(width), Gdiplus::REAL(height));
}

void Canvas::stroke(const Path& path, const Stroke& stroke) {
    Gdiplus::GraphicsPath shape;
    for (const Path::Piece& piece : path.pieces()) {
        shape.StartFigure();
        if (piece.closed) {
            shape.AddRectangle(Gdiplus::RectF(Gdiplus::REAL(piece.x0), Gdiplus::REAL(piece.y0),
                                              Gdiplus::REAL(piece.x1), Gdiplus::REAL(piece.y1)));
        } else {
            shape.AddLine(Gdiplus::REAL(piece.x0), Gdiplus::REAL(piece.y0), Gdiplus::REAL(piece.x1),
                          Gdiplus::REAL(piece.y1));
        }
    }
    Gdiplus::Pen pen(gdiplus_colour(stroke.colour), Gdiplus::REAL(stroke.width));
    pen.SetLineJoin(Gdiplus::LineJoinMiter);
    if (!stroke.dash.empty()) {
        // GDI+ measures dashes in line widths.
        std::vector<Gdiplus::REAL> dash;
        for (double length : stroke.dash) dash.push_back(Gdiplus::REAL(length / stroke.width));
        pen.SetDashPattern(dash.data(), INT(dash.size()));
    }
    backend_->graphics.DrawPath(&pen, &shape);
}

void Canvas::text(double x, double y, std::string_view text, const Font& font,
                  const Colour& colour) {
    const std::wstring wide = wide_from_utf8(text);
    const Gdiplus::Font gdi_font = gdiplus_font(font);
    Gdiplus::SolidBrush brush(gdiplus_colour(colour));
    backend_->graphics.DrawString(
        wide.c_str(), INT(wide.size()), &gdi_font,
        Gdiplus::PointF(Gdiplus::REAL(x), Gdiplus::REAL(y - ascent(font) + kBaselineNudge)),
        Gdiplus::StringFormat::GenericTypographic(), &brush);
}

}  // namespace host::draw
