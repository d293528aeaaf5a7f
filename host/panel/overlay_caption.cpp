#include "panel/overlay_caption.h"

#include <string_view>

namespace host::panel {
namespace {

constexpr double kMargin = 2;  // on either side of the text

// The widest letter of each group, in pixels, as Cairo and Wine's GDI+
// measure the face both builds letter captions in here (DejaVu Sans Bold
// at 9 pixels); every other byte, digits and lower case among them, 6 (each
// byte of a longer UTF-8 letter counts alike, more than enough).
constexpr std::string_view kNarrow = " !'(),-./:;IJ[\\]fijlrt|";  // 4
constexpr std::string_view kBroad = "#&+<=>^~w";                  // 8, and upper case
constexpr std::string_view kWide = "%@MWm";                       // 10

double letter_width(char c) {
    if (kNarrow.find(c) != std::string_view::npos) return 4;
    if (kWide.find(c) != std::string_view::npos) return 10;
    if (kBroad.find(c) != std::string_view::npos || (c >= 'A' && c <= 'Z')) return 8;
    return 6;
}

}  // namespace

double caption_width(std::string_view text) {
    double width = 2 * kMargin;
    for (char c : text) width += letter_width(c);
    return width;
}

void draw_caption(draw::Canvas& c, double x, double y, std::string_view text,
                  const draw::Colour& colour) {
    const double advance = draw::text_advance(text, kCaptionFont);
    c.fill_rectangle(x, y, advance + 2 * kMargin, kCaptionHeight, {0, 0, 0, 0.7});
    c.text(x + kMargin, y + 9.5, text, kCaptionFont, colour);
}

void draw_number(draw::Canvas& c, double x, double y, std::string_view text,
                 const draw::Colour& colour) {
    const double advance = draw::text_advance(text, kCaptionFont);
    c.fill_rectangle(x, y, advance + 2 * kMargin, kCaptionHeight, {1, 0.92, 0.3, 0.9});
    c.text(x + kMargin, y + 9.5, text, kCaptionFont, colour);
}

}  // namespace host::panel
