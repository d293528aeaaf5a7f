// Drawing onto an Image (image.h): the few operations the host's pictures
// are made of, antialiased, in a user space that starts as the image's
// pixels (y down) and that translate, scale and rotate move. Each backend
// (canvas_cairo.cpp, canvas_gdiplus.cpp) draws the same shapes; the build
// takes the platform's own.
//
// Images are painted with bilinear filtering, a placement that maps pixels
// onto pixels (no scale, whole-pixel offsets) copying them as they are.
// Text is lettered in the one sans-serif face the pictures use.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "draw/image.h"

namespace host::draw {

struct Colour {
    double r = 0, g = 0, b = 0;  // 0 to 1
    double a = 1;
};

// A colour at a fraction of the way along a gradient.
struct ColourStop {
    double offset = 0;
    Colour colour;
};

// Rectangles and lines, stroked together in one go, so that where they
// cross the ink is laid once.
class Path {
  public:
    Path& rectangle(double x, double y, double width, double height);
    Path& line(double x0, double y0, double x1, double y1);

    struct Piece {
        bool closed = false;  // a rectangle (x0, y0, width, height) or a line
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    std::span<const Piece> pieces() const { return pieces_; }

  private:
    std::vector<Piece> pieces_;
};

struct Stroke {
    Colour colour;
    double width = 1;
    std::vector<double> dash;  // on, off, ... lengths from the start; empty: solid
};

struct Font {
    double size = 12;  // the em, in user-space units
    bool bold = false;
};

// How far `text` moves the pen along the baseline at an unscaled user space.
double text_advance(std::string_view text, const Font& font);

class Canvas {
  public:
    // Draws onto `image` in place; the image must outlive the canvas, whose
    // end leaves every operation done on it.
    explicit Canvas(Image& image);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The transform, kept and put back (nested).
    void save();
    void restore();
    void translate(double dx, double dy);
    void scale(double sx, double sy);
    void rotate(double degrees);  // clockwise, as y points down

    // The whole image covered with a colour, or a gradient from one point
    // to another (user space), laid over what is there.
    void fill(const Colour& colour);
    void fill(double x0, double y0, double x1, double y1, std::span<const ColourStop> stops);

    // `image` with its top left at (x, y) of user space, laid over.
    void paint(const Image& image, double x = 0, double y = 0);

    void fill_rectangle(double x, double y, double width, double height, const Colour& colour);
    void stroke(const Path& path, const Stroke& stroke);

    // `text` (UTF-8) with its baseline starting at (x, y).
    void text(double x, double y, std::string_view text, const Font& font, const Colour& colour);

    struct Backend;

  private:
    std::unique_ptr<Backend> backend_;
};

}  // namespace host::draw
